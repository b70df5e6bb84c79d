#pragma once

#include "UFen.h"

// A dead zone of the bonus taxed by itself: bonuses B with From < B < To leave
// less after tax than From does. Level is the user's level (2 to 7) of the
// bonuses inside.
class TLawDeadZoneInfo
{
public:
    int Level = 0;
    TFen From;           // the largest bonus whose twelfth stays at the level bound
    TFen To;             // the smallest bonus above it that leaves AfterTaxAtFrom or more
    TFen AfterTaxAtFrom; // what From leaves after tax
};
