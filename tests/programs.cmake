# Tests of the host program: its code in-process (window, pump, plug-ins) and
# the built KestrunPOS itself (exit codes, the window under Xvfb).
if(TARGET kestrun_host)
  foreach(_t host_pump_test host_window_test)
    if(TARGET ${_t})
      target_link_libraries(${_t} PRIVATE kestrun_host)
    endif()
  endforeach()
  if(TARGET host_window_test)
    # Loads the real data/app.so beside the program.
    add_dependencies(host_window_test app)
  endif()
  if(TARGET host_program_test)
    add_dependencies(host_program_test KestrunPOS app)
    target_compile_definitions(host_program_test PRIVATE KESTRUN_HOST_PROGRAM="$<TARGET_FILE:KestrunPOS>")
    set_tests_properties(host_program_test PROPERTIES TIMEOUT 120)
  endif()
endif()

# The recording printer's program, started by its own test.
if(TARGET fake_printer_test AND TARGET fake-printer)
  add_dependencies(fake_printer_test fake-printer)
endif()
