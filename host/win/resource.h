// Resource ids of the Windows program.
#pragma once

#define IDI_APP_ICON 101
