#include "LawPageDriver.h"
#include "UFrmReconciliation.h"
#include "ULawPageForms.h"
#include "ULawRateTable.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QDate>
#include <QGuiApplication>

#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using Fields = std::map<std::string, QString>;
using Typed = std::vector<std::pair<const char*, QString>>;

const char* const FigureBoxes[] = {"TxtWages",     "TxtLabour",    "TxtAuthor",
                                   "TxtRoyalties", "TxtGolds",     "TxtSpecial",
                                   "TxtOther",     "TxtDonations", "TxtWithheld"};
const char* const ValueLabels[] = {"TxtIncomeAmount", "TxtBasicDeduction", "TxtTaxableIncome",
                                   "TxtRate",         "TxtDeduct",         "TxtConclusion"};

class FrmReconciliation : public ::testing::Test, protected TLawPageDriver
{
protected:
    FrmReconciliation() : TLawPageDriver(&frame) {}

    void SetUp() override
    {
        frame.resize(910, 569);
        frame.show();
        frame.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    }

    void Calculate(const Typed& typed)
    {
        Choose("CmbYear", "2024");
        for (const char* box : FigureBoxes)
            Type(box, {});
        for (const auto& [box, text] : typed)
            Type(box, text);
        Click("BtnCalc");
    }

    Fields Results() const
    {
        Fields r;
        for (const char* name : ValueLabels)
            r[name] = Text(name);
        r["TxtTax"] = Box("TxtTax");
        r["TxtBalance"] = Box("TxtBalance");
        return r;
    }

    TFrmReconciliation frame;
};

Fields Shown(QString incomeAmount, QString taxable, QString rate, QString deduct, QString tax,
             QString balance, QString conclusion)
{
    return {{"TxtIncomeAmount", incomeAmount},
            {"TxtBasicDeduction", "60000元"},
            {"TxtTaxableIncome", taxable},
            {"TxtRate", rate},
            {"TxtDeduct", deduct},
            {"TxtTax", tax},
            {"TxtBalance", balance},
            {"TxtConclusion", conclusion}};
}

} // namespace

TEST_F(FrmReconciliation, InitialState)
{
    TFrmReconciliation fresh;
    const TLawPageDriver look(&fresh);
    EXPECT_EQ(look.Text("Panel1"), "   综合所得年度汇算（2019年起）");
    const auto* years = look.Find<QComboBox>("CmbYear");
    EXPECT_EQ(years->itemText(0), "2019");
    EXPECT_EQ(years->currentText(), QString::number(QDate::currentDate().year() - 1));
    for (const char* box : FigureBoxes)
        EXPECT_EQ(look.Box(box), "") << box;
    EXPECT_EQ(look.Find<TLawRateTable>("RateTable")->Form()->Title,
              "个人所得税税率表（综合所得适用）");
    EXPECT_TRUE(look.Text("TxtFormula").contains("劳务报酬 × 80%"));
}

// Each outcome: a refund, tax to pay with filing, tax due but no filing for a
// small income or a small balance, nothing either way.
TEST_F(FrmReconciliation, ReconcilesTheYear)
{
    struct Case
    {
        Typed typed;
        Fields shown;
    };
    const Case cases[] = {
        // Special additional deductions claimed only now: a refund.
        {{{"TxtWages", "240000"},
          {"TxtGolds", "24000"},
          {"TxtSpecial", "36000"},
          {"TxtWithheld", "14280"}},
         Shown("240000元", "120000元", "10%", "2520元", "9480", "-4800",
               "可申请退税4800元（需办理年度汇算；放弃退税的可不办理）。")},
        {{{"TxtWages", "300000"}, {"TxtLabour", "50000"}, {"TxtWithheld", "10000"}},
         Shown("340000元", "280000元", "20%", "16920元", "39080", "29080",
               "需办理年度汇算并补税29080元。")},
        {{{"TxtWages", "96000"},
          {"TxtAuthor", "10000"},
          {"TxtRoyalties", "10000"},
          {"TxtWithheld", "1436"}},
         Shown("109600元", "49600元", "10%", "2520元", "2440", "1004",
               "全年综合所得收入不超过120000元，无需办理年度汇算，不必补税。")},
        {{{"TxtWages", "80000"}, {"TxtWithheld", "500"}},
         Shown("80000元", "20000元", "3%", "0元", "600", "100",
               "补税不超过400元，无需办理年度汇算，不必补税。")},
        {{{"TxtWages", "70000"}, {"TxtOther", "5000"}, {"TxtDonations", "5000"}},
         Shown("70000元", "0元", "0%", "0元", "0", "0",
               "已预缴税额与应纳税额一致，无需办理年度汇算。")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown.at("TxtConclusion").toStdString());
        Calculate(c.typed);
        EXPECT_EQ(Results(), c.shown);
        EXPECT_EQ(Text("TxtLaw"), "适用税法：2019年1月1日起，综合所得年度汇算（2024年度）");
        EXPECT_EQ(frame.focusWidget(), Edit("TxtWages"));
    }
}

TEST_F(FrmReconciliation, RefusedEntriesAreNamedBesideTheirBoxes)
{
    struct Case
    {
        const char *box, *label;
        QString typed;
        const char* message;
    };
    const Case cases[] = {
        {"TxtWages", "TxtMsgWages", "abc", "工资薪金收入数据无效，请重新输入。"},
        {"TxtLabour", "TxtMsgLabour", "-1", "劳务报酬收入不能小于0元，请重新输入。"},
        {"TxtAuthor", "TxtMsgAuthor", "1,000", "稿酬收入数据无效，请重新输入。"},
        {"TxtRoyalties", "TxtMsgRoyalties", "1e400", "特许权使用费收入数据无效，请重新输入。"},
        {"TxtGolds", "TxtMsgGolds", "x", "专项扣除（社保及公积金）数据无效，请重新输入。"},
        {"TxtSpecial", "TxtMsgSpecial", "x", "专项附加扣除数据无效，请重新输入。"},
        {"TxtOther", "TxtMsgOther", "x", "其他扣除数据无效，请重新输入。"},
        {"TxtDonations", "TxtMsgDonations", "x", "准予扣除的捐赠额数据无效，请重新输入。"},
        {"TxtWithheld", "TxtMsgWithheld", "-0.01", "已预缴税额不能小于0元，请重新输入。"},
    };
    Calculate({{"TxtWages", "240000"}, {"TxtWithheld", "14280"}});
    const Fields before = Results();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Calculate({{"TxtWages", "240000"}, {c.box, c.typed}});
        EXPECT_EQ(Text(c.label), c.message);
        for (const char* other : FigureBoxes) {
            if (other != std::string(c.box)) {
                EXPECT_EQ(Edit(other)->accessibleDescription(), "") << other;
            }
        }
        EXPECT_EQ(frame.focusWidget(), Edit(c.box));
        EXPECT_EQ(Results(), before);
    }
}

TEST_F(FrmReconciliation, EnterReleasedInAnAmountBoxCalculates)
{
    for (const char* box : FigureBoxes) {
        SCOPED_TRACE(box);
        Click("BtnReset");
        Type("TxtWages", "240000");
        Edit(box)->setFocus();
        QTest::keyClick(Edit(box), Qt::Key_Return);
        EXPECT_EQ(Box("TxtTax"), "19080");
    }
}

TEST_F(FrmReconciliation, TabOrderRunsTopToBottom)
{
    std::vector<const char*> order{"CmbYear"};
    order.insert(order.end(), std::begin(FigureBoxes), std::end(FigureBoxes));
    order.insert(order.end(), {"BtnCalc", "BtnReset", "TxtTax", "BtnCopyTax", "TxtBalance",
                               "BtnCopyBalance", "CmbYear"});
    Find<QWidget>("CmbYear")->setFocus();
    for (std::size_t i = 1; i < order.size(); ++i) {
        QTest::keyClick(frame.focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(frame.focusWidget()->objectName(), order[i]) << "after " << order[i - 1];
    }
}

TEST_F(FrmReconciliation, ResetAndCopy)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    Calculate({{"TxtWages", "240000"},
               {"TxtGolds", "24000"},
               {"TxtSpecial", "36000"},
               {"TxtWithheld", "14280"}});
    Click("BtnCopyTax");
    EXPECT_EQ(clipboard->text(), "9480");
    Click("BtnCopyBalance");
    EXPECT_EQ(clipboard->text(), "-4800");
    Calculate({{"TxtWages", "x"}});
    Click("BtnReset");
    for (const char* box : FigureBoxes)
        EXPECT_EQ(Box(box), "") << box;
    EXPECT_EQ(Text("TxtMsgWages"), "");
    for (const char* label : ValueLabels)
        EXPECT_EQ(Text(label), "") << label;
    EXPECT_EQ(Box("TxtTax"), "");
    EXPECT_EQ(Box("TxtBalance"), "");
    EXPECT_EQ(frame.focusWidget(), Edit("TxtWages"));
}
