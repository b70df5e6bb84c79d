#include "LawPageDriver.h"
#include "UFrmLawBonus.h"
#include "ULawPageForms.h"
#include "ULawRateTable.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QDate>
#include <QDateEdit>
#include <QGroupBox>
#include <QGuiApplication>

#include <iterator>
#include <map>
#include <string>

namespace {

using Fields = std::map<std::string, QString>;

// The page's results by control: value labels, result boxes and texts.
const char* const ResultLabels[] = {"TxtAverage", "TxtRate",           "TxtDeduct",
                                    "TxtHint",    "TxtSeparateDetail", "TxtCombinedDetail",
                                    "TxtVerdict"};
const char* const ResultBoxes[] = {"TxtTax", "TxtIncomeAfterTax", "TxtSeparateTotal",
                                   "TxtCombinedTotal"};

class FrmLawBonus : public ::testing::Test, protected TLawPageDriver
{
protected:
    FrmLawBonus() : TLawPageDriver(&frame) {}

    void SetUp() override
    {
        frame.resize(910, 569);
        frame.show();
        frame.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    }

    void Calculate(const QString& bonus, const QDate& paid, const QString& yearTaxable)
    {
        Type("TxtYearAward", bonus);
        Find<QDateEdit>("DtpPaid")->setDate(paid);
        Type("TxtYearTaxable", yearTaxable);
        Click("BtnCalc");
    }

    Fields Results() const
    {
        Fields r;
        for (const char* name : ResultLabels)
            r[name] = Text(name);
        for (const char* name : ResultBoxes)
            r[name] = Box(name);
        return r;
    }

    TFrmLawBonus frame;
};

Fields Shown(QString average, QString rate, QString deduct, QString tax, QString afterTax,
             QString hint = {}, QString separate = {}, QString separateDetail = {},
             QString combined = {}, QString combinedDetail = {}, QString verdict = {})
{
    return {{"TxtAverage", average},         {"TxtRate", rate},
            {"TxtDeduct", deduct},           {"TxtTax", tax},
            {"TxtIncomeAfterTax", afterTax}, {"TxtHint", hint},
            {"TxtSeparateTotal", separate},  {"TxtSeparateDetail", separateDetail},
            {"TxtCombinedTotal", combined},  {"TxtCombinedDetail", combinedDetail},
            {"TxtVerdict", verdict}};
}

const QDate In2026(2026, 1, 1);

} // namespace

TEST_F(FrmLawBonus, InitialState)
{
    TFrmLawBonus fresh;
    const TLawPageDriver look(&fresh);
    EXPECT_EQ(look.Text("Panel1"), "   年终奖个人所得税计算器（2019年起）");
    const QDate today = QDate::currentDate();
    const auto* paid = look.Find<QDateEdit>("DtpPaid");
    EXPECT_EQ(paid->date(), QDate(today.year(), today.month(), 1));
    EXPECT_EQ(paid->text(), today.toString("yyyy-MM"));
    EXPECT_EQ(paid->minimumDate(), QDate(2019, 1, 1));
    for (const char* box : {"TxtYearAward", "TxtYearTaxable"})
        EXPECT_EQ(look.Box(box), "") << box;
    for (const char* name : ResultBoxes)
        EXPECT_EQ(look.Box(name), "") << name;
}

TEST_F(FrmLawBonus, TaxesTheBonusByItselfAndAgainstTheYearsIncome)
{
    struct Case
    {
        QString bonus;
        QDate paid;
        QString yearTaxable;
        Fields shown;
    };
    const QString hint = "提示：年终奖高于36000元、低于38566.67元时多发反而少得。"
                         "年终奖为36000元时税后收入为34920元，比现在多2309.99元。";
    const Case cases[] = {
        // Just past the first level's bound, in a dead zone, against the year's income.
        {"36000.01", In2026, "100000",
         Shown("3000.00元", "10%", "210元", "3390", "32610.01", hint, "10870",
               "年终奖税额3390元＋综合所得税额7480元＝10870元", "11080",
               "应纳税所得额136000.01元，税额11080元", "单独计税少缴税210元。")},
        // A level's bound belongs to it.
        {"36000", In2026, "", Shown("3000.00元", "3%", "0元", "1080", "34920")},
        {"144000.01", In2026, "",
         Shown("12000.00元", "20%", "1410元", "27390", "116610.01",
               "提示：年终奖高于144000元、低于160500元时多发反而少得。"
               "年终奖为144000元时税后收入为129810元，比现在多13199.99元。")},
        {"38566.67", In2026, "", Shown("3213.89元", "10%", "210元", "3646.67", "34920")},
        // Little other income: adding the bonus to it costs less.
        {"36000", In2026, "-30000",
         Shown("3000.00元", "3%", "0元", "1080", "34920", {}, "1080",
               "年终奖税额1080元＋综合所得税额0元＝1080元", "180", "应纳税所得额6000元，税额180元",
               "并入综合所得少缴税900元。")},
        {"0", In2026, "0",
         Shown("0.00元", "0%", "0元", "0", "0", {}, "0", "年终奖税额0元＋综合所得税额0元＝0元", "0",
               "应纳税所得额0元，税额0元", "两种方式税额相同。")},
        // From 2028 only the bonus added to the year's income.
        {"36000.01", QDate(2028, 1, 1), "100000",
         Shown({}, {}, {}, {}, {}, {}, {}, {}, "11080", "应纳税所得额136000.01元，税额11080元")},
        {"36000.01", QDate(2028, 1, 1), "",
         Shown({}, {}, {}, {}, {}, {}, {}, {}, {}, {},
               "并入当年综合所得，与其他综合所得一并按年度税率表计税；"
               "给出其他综合所得应纳税所得额即可算出。")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            (c.bonus + " / " + c.paid.toString("yyyy-MM") + " / " + c.yearTaxable).toStdString());
        Calculate(c.bonus, c.paid, c.yearTaxable);
        EXPECT_EQ(Results(), c.shown);
        for (const char* label : {"TxtMsgYearAward", "TxtMsgYearTaxable", "TxtMsgCalc"})
            EXPECT_EQ(Text(label), "") << label;
        EXPECT_EQ(frame.focusWidget(), Edit("TxtYearAward"));
        EXPECT_EQ(Edit("TxtYearAward")->selectedText(), c.bonus);
    }
}

// The month paid picks the law shown beside the results: its rate table and
// dead zones, or from 2028 the annual table alone.
TEST_F(FrmLawBonus, TheMonthPaidPicksTheLawOnView)
{
    Find<QDateEdit>("DtpPaid")->setDate(In2026);
    const auto* rates = Find<TLawRateTable>("RateTable");
    EXPECT_EQ(rates->Form()->Title, "按月换算后的综合所得税率表");
    EXPECT_EQ(rates->Form()->Rows[1].Above, "3,000");
    EXPECT_EQ(Text("TxtZones").split(u'\n'),
              QStringList({"36000元至38566.67元", "144000元至160500元", "300000元至318333.33元",
                           "420000元至447500元", "660000元至706538.46元", "960000元至1120000元"}));
    EXPECT_TRUE(Text("TxtFormula").startsWith("单独计税："));

    Find<QDateEdit>("DtpPaid")->setDate(QDate(2028, 1, 1));
    EXPECT_EQ(rates->Form()->Title, "个人所得税税率表（综合所得适用）");
    EXPECT_EQ(Text("TxtZones"), "2028年起全年一次性奖金不再单独计税，并入当年综合所得");
    EXPECT_TRUE(Text("TxtFormula").startsWith("并入综合所得："));
    Calculate("36000.01", QDate(2028, 1, 1), "");
    EXPECT_EQ(Text("TxtLaw"), "适用税法：2028年起全年一次性奖金不再单独计税，并入当年综合所得");
}

TEST_F(FrmLawBonus, RefusedEntriesLeaveTheResultsOnView)
{
    struct Case
    {
        QString bonus, yearTaxable;
        const char *label, *box, *message;
    };
    const Case cases[] = {
        {"", "", "TxtMsgYearAward", "TxtYearAward", "年终奖金收入金额数据无效，请重新输入。"},
        {"1,000", "", "TxtMsgYearAward", "TxtYearAward", "年终奖金收入金额数据无效，请重新输入。"},
        {"-1", "", "TxtMsgYearAward", "TxtYearAward", "年终奖金收入金额不能小于0元，请重新输入。"},
        {"36000", "abc", "TxtMsgYearTaxable", "TxtYearTaxable",
         "其他综合所得应纳税所得额数据无效，请重新输入。"},
        {"36000", "1e400", "TxtMsgYearTaxable", "TxtYearTaxable",
         "其他综合所得应纳税所得额数据无效，请重新输入。"},
    };
    Calculate("36000.01", In2026, "100000");
    const Fields before = Results();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Calculate(c.bonus, In2026, c.yearTaxable);
        for (const char* label : {"TxtMsgYearAward", "TxtMsgYearTaxable", "TxtMsgCalc"})
            EXPECT_EQ(Text(label), label == std::string(c.label) ? c.message : "") << label;
        EXPECT_EQ(frame.focusWidget(), Edit(c.box));
        EXPECT_EQ(Edit(c.box)->selectedText(), Edit(c.box)->text());
        EXPECT_EQ(Results(), before);
    }
}

TEST_F(FrmLawBonus, EnterReleasedInAnEntryBoxCalculates)
{
    for (const char* box : {"TxtYearAward", "DtpPaid", "TxtYearTaxable"}) {
        SCOPED_TRACE(box);
        Click("BtnReset");
        Type("TxtYearAward", "36000.01");
        Type("TxtYearTaxable", "100000");
        QWidget* w = Find<QWidget>(box);
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Return);
        EXPECT_EQ(Box("TxtTax"), "3390");
    }
    Click("BtnReset");
    Type("TxtYearAward", "36000.01");
    QTest::keyClick(Edit("TxtYearAward"), Qt::Key_Space);
    EXPECT_EQ(Box("TxtTax"), "");
}

TEST_F(FrmLawBonus, TabOrderRunsTopToBottom)
{
    const char* order[] = {"TxtYearAward",     "DtpPaid",           "TxtYearTaxable",
                           "BtnCalc",          "BtnReset",          "TxtTax",
                           "BtnCopyTax",       "TxtIncomeAfterTax", "BtnCopyIncome",
                           "TxtSeparateTotal", "BtnCopySeparate",   "TxtCombinedTotal",
                           "BtnCopyCombined",  "TxtYearAward"};
    Edit("TxtYearAward")->setFocus();
    for (std::size_t i = 1; i < std::size(order); ++i) {
        QTest::keyClick(frame.focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(frame.focusWidget()->objectName(), order[i]) << "after " << order[i - 1];
    }
}

TEST_F(FrmLawBonus, ResetAndCopy)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    Calculate("36000.01", QDate(2024, 5, 1), "100000");
    const std::pair<const char*, const char*> copies[] = {{"BtnCopyTax", "3390"},
                                                          {"BtnCopyIncome", "32610.01"},
                                                          {"BtnCopySeparate", "10870"},
                                                          {"BtnCopyCombined", "11080"}};
    for (const auto& [button, text] : copies) {
        Click(button);
        EXPECT_EQ(clipboard->text(), text) << button;
    }
    Calculate("", QDate(2024, 5, 1), "");
    Click("BtnReset");
    EXPECT_EQ(Results(), Shown({}, {}, {}, {}, {}));
    for (const char* box : {"TxtYearAward", "TxtYearTaxable"})
        EXPECT_EQ(Box(box), "") << box;
    EXPECT_EQ(Text("TxtMsgYearAward"), "");
    EXPECT_EQ(Text("TxtLaw"), "");
    const QDate today = QDate::currentDate();
    EXPECT_EQ(Find<QDateEdit>("DtpPaid")->date(), QDate(today.year(), today.month(), 1));
    EXPECT_EQ(frame.focusWidget(), Edit("TxtYearAward"));
}
