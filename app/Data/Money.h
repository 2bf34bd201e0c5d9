// Money the program makes or the user types: one rounding rule for every
// page (2 decimals, half away from zero) and one comparison to the cent.
#pragma once

#include <string>
#include <string_view>

namespace money {

// Whether two amounts are the same to the cent.
bool sameCent(double a, double b);

// Rounded to 2 decimals, half away from zero (on the decimal value the
// shortest text gives, so 1.005 rounds to 1.01).
double roundMoney(double value);

// An amount as every screen shows it: rounded as roundMoney, always 2
// decimals ("815.00"), no "-0.00", and the currency symbol, when given, after
// one space ("450.00 ₺"). A value that is not finite shows as "0.00".
std::string text(double value, std::string_view symbol = {});

}  // namespace money
