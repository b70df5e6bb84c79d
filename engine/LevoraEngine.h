#pragma once

// The tax engine: the 2011 monthly schedule, the wage tax calculator (forwards
// and both reverse ways) and the year-end bonus calculator (forwards, backwards
// from an after-tax bonus, and its dead zones), together with the rules by which
// amounts are read from and shown as text and the checks of the calculate flows.
// No user interface and no Qt; every formula runs in the 80-bit extended format
// through Extended (the x87, or its exact emulation where there is none) and is
// rounded to Double only when stored.
//
// The laws from October 2018 on (ULaw: which law a month falls under) compute
// in exact fen (TFen) instead: the monthly table, the cumulative withholding of
// residents, the year-end bonus and the year's reconciliation.

#include "UAmount.h"
#include "UAntiYearAwardManager.h"
#include "UCumulativeWithholdingManager.h"
#include "UDeadZoneInfo.h"
#include "UDeadZoneManager.h"
#include "UDisplayForms.h"
#include "UEntryChecks.h"
#include "UExtended.h"
#include "UFen.h"
#include "ULaw.h"
#include "ULawBonusManager.h"
#include "ULawOverflow.h"
#include "ULawRefused.h"
#include "ULawTable.h"
#include "UMonthlyLawManager.h"
#include "UReconciliationManager.h"
#include "USalaryTaxManager.h"
#include "UTaxInfo.h"
#include "UTaxSchedule.h"
#include "UText.h"
#include "UYearAwardInfo.h"
#include "UYearAwardManager.h"
