// Money the program makes or the user types: one rounding rule for every
// page (2 decimals, half away from zero) and one comparison to the cent.
#pragma once

namespace money {

// Whether two amounts are the same to the cent.
bool sameCent(double a, double b);

// Rounded to 2 decimals, half away from zero (on the decimal value the
// shortest text gives, so 1.005 rounds to 1.01).
double roundMoney(double value);

}  // namespace money
