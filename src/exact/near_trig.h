#pragma once

namespace zelva::exact {

struct DoubleCosSin {
  double cos;
  double sin;
};

// The cosine and the sine of `angle` in double precision, each within 2^-51
// of the exact value (absolute), on every processor, whether or not it fuses
// multiplications and additions; the domain of CorrectlyRoundedCosSin. A few
// times cheaper than the correctly rounded values, and near enough to
// settle nearly every forward move without them.
DoubleCosSin NearCosSin(double angle);

}  // namespace zelva::exact
