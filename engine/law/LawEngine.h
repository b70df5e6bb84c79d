#pragma once

// The laws since October 2018 in exact fen (TFen), without any floating
// point: one dated table (ULawRules) says what applies to money paid in a
// month, and the calculators read every figure from it: the monthly wage tax,
// residents' cumulative withholding, the year-end bonus with its dead zones and
// the comparison with the year's income, and the year's reconciliation.
// Refusals are codes (ULawRefusal); ULawForms turns results and refusals into
// the texts that every output shows. The 2011 schedule's row only routes to the
// 80-bit engine in ../y2011.

#include "UCumulativeWithholdingManager.h"
#include "UEmploymentYearManager.h"
#include "UFen.h"
#include "UFormFields.h"
#include "ULawBonusManager.h"
#include "ULawEntry.h"
#include "ULawForms.h"
#include "ULawRefusal.h"
#include "ULawRules.h"
#include "UMonth.h"
#include "UMonthlyLawManager.h"
#include "UReconciliationManager.h"
