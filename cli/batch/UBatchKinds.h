#pragma once

#include "LawEngine.h"
#include "UBatchKind.h"

#include <memory>
#include <string_view>

// The row computer of a payroll kind ("wage", "bonus" or "withhold") under
// the law of the month paid: the 2011 schedule's own, or the later laws'.
std::unique_ptr<TBatchKind> MakeBatchKind(std::string_view kind, const TLawRules& rules);
