// The gain tables' data, copied digit for digit.
#include "gainmodel/gain_tables.h"

#include <cstddef>

namespace gainmodel {

namespace {

// clang-format off
// 25 degrees, 40 points: none at 0.55 and none at 0.90.
constexpr float gain_25[] = {
    11.05345f, 11.77782f, 12.14459f, 12.71935f, 13.12192f, 13.64796f,
    14.40188f, 14.78567f, 15.0938f, 15.44678f, 15.7597f, 16.02369f,
    16.34513f, 16.60382f, 16.86873f, 17.08348f, 17.28339f, 17.5174f,
    17.69915f, 17.89883f, 18.08342f, 18.24494f, 18.42495f, 18.56847f,
    18.72035f, 18.851f, 18.95908f, 19.08933f, 19.19767f, 19.31195f,
    19.41248f, 19.4978f, 19.59143f, 19.666f, 19.73897f, 19.80542f,
    19.85847f, 19.91673f, 19.96326f, 20.1353f,
};
// Gains and radii are paired by position. The step from 0.85 to 0.95 makes this list uneven, so a
// radius cannot be computed from its index: entry 6 is 0.95, paired with 14.40188 dB, where a
// steady step of 0.05 from 0.60 would give 0.90.
constexpr float radius_25[] = {
    0.60f, 0.65f, 0.70f, 0.75f, 0.80f, 0.85f,
    0.95f, 1.00f, 1.05f, 1.10f, 1.15f, 1.20f,
    1.25f, 1.30f, 1.35f, 1.40f, 1.45f, 1.50f,
    1.55f, 1.60f, 1.65f, 1.70f, 1.75f, 1.80f,
    1.85f, 1.90f, 1.95f, 2.00f, 2.05f, 2.10f,
    2.15f, 2.20f, 2.25f, 2.30f, 2.35f, 2.40f,
    2.45f, 2.50f, 2.55f, 2.60f,
};

// 30 degrees, 32 points.
constexpr float gain_30[] = {
    10.42598f, 10.96566f, 11.5602f, 11.95383f, 12.51729f, 12.89113f,
    13.38386f, 13.82537f, 14.15541f, 14.48246f, 14.73795f, 15.04525f,
    15.3768f, 15.64059f, 15.92584f, 16.14626f, 16.37885f, 16.59744f,
    16.77198f, 16.95206f, 17.09931f, 17.26253f, 17.42806f, 17.56788f,
    17.7122f, 17.82437f, 17.93057f, 18.02275f, 18.09758f, 18.18221f,
    18.25328f, 18.32483f,
};
// Evenly spaced, with entry i at 0.55 + 0.05 i; the last, entry 31, is 2.10 and belongs to
// 18.32483 dB.
constexpr float radius_30[] = {
    0.55f, 0.60f, 0.65f, 0.70f, 0.75f, 0.80f,
    0.85f, 0.90f, 0.95f, 1.00f, 1.05f, 1.10f,
    1.15f, 1.20f, 1.25f, 1.30f, 1.35f, 1.40f,
    1.45f, 1.50f, 1.55f, 1.60f, 1.65f, 1.70f,
    1.75f, 1.80f, 1.85f, 1.90f, 1.95f, 2.00f,
    2.05f, 2.10f,
};

// 35 degrees, 27 points.
constexpr float gain_35[] = {
    10.38881f, 10.88995f, 11.40934f, 11.78851f, 12.30083f, 12.66988f,
    13.12212f, 13.52869f, 13.84019f, 14.14931f, 14.37889f, 14.63297f,
    14.90187f, 15.13971f, 15.41071f, 15.62207f, 15.82239f, 15.98186f,
    16.11003f, 16.24733f, 16.367f, 16.49782f, 16.61641f, 16.71367f,
    16.80615f, 16.87959f, 16.984394f,
};
// The gains rise strictly, as the radii do. Keep that when editing: `ALGIP` divides by differences
// between its `xs`, so a repeated value in a list passed there would give a zero divisor.
constexpr float radius_35[] = {
    0.55f, 0.60f, 0.65f, 0.70f, 0.75f, 0.80f,
    0.85f, 0.90f, 0.95f, 1.00f, 1.05f, 1.10f,
    1.15f, 1.20f, 1.25f, 1.30f, 1.35f, 1.40f,
    1.45f, 1.50f, 1.55f, 1.60f, 1.65f, 1.70f,
    1.75f, 1.80f, 1.85f,
};

// 40 degrees, 20 points.
constexpr float gain_40[] = {
    10.35766f, 10.82193f, 11.2913f, 11.64559f, 12.09863f, 12.44995f,
    12.8597f, 13.22491f, 13.49581f, 13.77482f, 13.981f, 14.19265f,
    14.40945f, 14.59824f, 14.81199f, 14.99109f, 15.16255f, 15.28783f,
    15.36699f, 15.43236f,
};
// At one radius a wider flare has less gain, a useful check on edited values: at 1.50 the lists
// give 17.5174 dB for 25 degrees, 16.95206 for 30, 16.24733 for 35 and 15.43236 here.
constexpr float radius_40[] = {
    0.55f, 0.60f, 0.65f, 0.70f, 0.75f, 0.80f,
    0.85f, 0.90f, 0.95f, 1.00f, 1.05f, 1.10f,
    1.15f, 1.20f, 1.25f, 1.30f, 1.35f, 1.40f,
    1.45f, 1.50f,
};

// 45 degrees, 18 points.
constexpr float gain_45[] = {
    10.33245f, 10.76024f, 11.18824f, 11.51732f, 11.91738f, 12.24109f,
    12.59935f, 12.91944f, 13.15091f, 13.38375f, 13.55671f, 13.72702f,
    13.89275f, 14.03341f, 14.185f, 14.30792f, 14.42453f, 14.50241f,
};
// Ends at 1.40, entry 17, paired with 14.50241 dB.
constexpr float radius_45[] = {
    0.55f, 0.60f, 0.65f, 0.70f, 0.75f, 0.80f,
    0.85f, 0.90f, 0.95f, 1.00f, 1.05f, 1.10f,
    1.15f, 1.20f, 1.25f, 1.30f, 1.35f, 1.40f,
};

// 50 degrees, 16 points.
constexpr float gain_50[] = {
    10.31134f, 10.70465f, 11.09574f, 11.39987f, 11.75225f, 12.04453f,
    12.34881f, 12.61818f, 12.81191f, 12.99628f, 13.1274f, 13.25062f,
    13.36594f, 13.45901f, 13.54679f, 13.61178f,
};
constexpr float radius_50[] = {
    0.55f, 0.60f, 0.65f, 0.70f, 0.75f, 0.80f,
    0.85f, 0.90f, 0.95f, 1.00f, 1.05f, 1.10f,
    1.15f, 1.20f, 1.25f, 1.30f,
};

// 55 degrees, 16 points.
constexpr float gain_55[] = {
    10.29345f, 10.65434f, 11.01135f, 11.29278f, 11.59997f, 11.86012f,
    12.11205f, 12.32875f, 12.48455f, 12.62034f, 12.70857f, 12.78259f,
    12.8454f, 12.89155f, 12.9213f, 12.93101f,
};
// The gain flattens towards the end of this list: the first step of 0.05 in radius adds 0.36 dB,
// the last about 0.01 dB. Near the top a small change in gain therefore stands for a large change
// in radius.
constexpr float radius_55[] = {
    0.55f, 0.60f, 0.65f, 0.70f, 0.75f, 0.80f,
    0.85f, 0.90f, 0.95f, 1.00f, 1.05f, 1.10f,
    1.15f, 1.20f, 1.25f, 1.30f,
};
// clang-format on

// Pairs a gain list with its radius list; their lengths must agree.
template <std::size_t N>
constexpr GainTable table(float angle, float gain_limit, const float (&gain)[N],
                          const float (&radius)[N]) {
  // N is deduced from both arrays, so 40 gains with 39 radii do not compile; this line also stops
  // a list longer than the shared maximum at build time.
  static_assert(N <= max_table_size);
  return {angle, gain_limit, static_cast<std::int32_t>(N), gain, radius};
}

}  // namespace

// Defined ahead of `gain_tables`, whose rows take their angles from here by index. Position i must
// mean the same flare angle in both arrays, so a new angle needs an entry at the same place in
// each.
constexpr std::array<float, table_count> table_angle = {25.0f, 30.0f, 35.0f, 40.0f,
                                                        45.0f, 50.0f, 55.0f};

// The second argument is the row's gain limit, written by hand and not taken from the list. For 30
// degrees 18.32 lies just under the last gain, 18.32483, while for 50 degrees 13.1 falls between
// the tenth and eleventh gains, 12.99628 and 13.1274. Editing a gain list does not move its limit.
constexpr std::array<GainTable, table_count> gain_tables = {
    table(table_angle[0], 20.15f, gain_25, radius_25),
    table(table_angle[1], 18.32f, gain_30, radius_30),
    table(table_angle[2], 16.9f, gain_35, radius_35),
    table(table_angle[3], 15.4f, gain_40, radius_40),
    table(table_angle[4], 14.5f, gain_45, radius_45),
    table(table_angle[5], 13.1f, gain_50, radius_50),
    table(table_angle[6], 12.8f, gain_55, radius_55),
};

}  // namespace gainmodel
