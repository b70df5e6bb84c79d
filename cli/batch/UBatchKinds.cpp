#include "UBatchKinds.h"

#include "UBonusRows2011.h"
#include "ULawBonusRows.h"
#include "ULawWageRows.h"
#include "UWageRows2011.h"
#include "UWithholdRows.h"

std::unique_ptr<TBatchKind> MakeBatchKind(std::string_view kind, const TLawRules& rules)
{
    if (kind == "withhold")
        return std::make_unique<TWithholdRows>();
    if (kind == "bonus") {
        if (rules.Bonus == TBonusMethod::Schedule2011)
            return std::make_unique<TBonusRows2011>();
        return std::make_unique<TLawBonusRows>(rules);
    }
    if (rules.Wage == TWageMethod::Schedule2011)
        return std::make_unique<TWageRows2011>();
    return std::make_unique<TLawWageRows>(rules);
}
