#pragma once
// The customisation number of this installation (`mcustom`.`カスタムNO`): 0 none, 1 the
// shipping-confirmation and shipping-input variant, 2 the shipping list per shipping date.
// Read from the data folder on first use and kept for the rest of the run, so a change made
// on the settings screen takes effect at the next start.
namespace store {

int CustomNumber();

// Forgets the kept number, so that the next call reads it again (the data folder is closed).
void ForgetCustomNumber();

} // namespace store
