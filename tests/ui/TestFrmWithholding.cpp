#include "LawEngine.h"
#include "LawPageDriver.h"
#include "UEmploymentYearManager.h"
#include "UFrmWithholding.h"
#include "ULawPageForms.h"
#include "ULawRateTable.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QDate>
#include <QGuiApplication>
#include <QRadioButton>

#include <iterator>
#include <string>
#include <vector>

namespace {

const char* const AmountBoxes[] = {"TxtIncome", "TxtGolds", "TxtSpecial", "TxtOther", "TxtTaxFree"};
const char* const MessageLabels[] = {"TxtMsgIncome", "TxtMsgGolds",   "TxtMsgSpecial",
                                     "TxtMsgOther",  "TxtMsgTaxFree", "TxtMsgCalc"};

QStringList Repeated(const QString& text, int times)
{
    QStringList list;
    for (int i = 0; i < times; ++i)
        list << text;
    return list;
}

// The page at the size the main window gives it.
class FrmWithholding : public ::testing::Test, protected TLawPageDriver
{
protected:
    FrmWithholding() : TLawPageDriver(&frame) {}

    void SetUp() override
    {
        frame.resize(910, 569);
        frame.show();
        frame.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    }

    void Enter(const QString& year, int firstMonth, const QString& income, const QString& golds,
               const QString& special = {}, const QString& other = {}, const QString& taxFree = {})
    {
        Choose("CmbYear", year);
        Find<QComboBox>("CmbFirstMonth")->setCurrentIndex(firstMonth - 1);
        Type("TxtIncome", income);
        Type("TxtGolds", golds);
        Type("TxtSpecial", special);
        Type("TxtOther", other);
        Type("TxtTaxFree", taxFree);
    }

    QStringList Messages() const
    {
        QStringList shown;
        for (const char* label : MessageLabels)
            shown << Text(label);
        return shown;
    }

    TFrmWithholding frame;
};

} // namespace

TEST_F(FrmWithholding, InitialState)
{
    TFrmWithholding fresh;
    const TLawPageDriver look(&fresh);
    EXPECT_EQ(look.Text("Panel1"), "   工资薪金个人所得税计算器（2019年起）");
    const auto* years = look.Find<QComboBox>("CmbYear");
    const int now = QDate::currentDate().year();
    ASSERT_EQ(years->count(), now - 2019 + 1);
    EXPECT_EQ(years->itemText(0), "2019");
    EXPECT_EQ(years->currentText(), QString::number(now));
    EXPECT_EQ(look.Find<QComboBox>("CmbFirstMonth")->currentText(), "1月");
    EXPECT_EQ(look.Find<QComboBox>("CmbFirstMonth")->count(), 12);
    EXPECT_TRUE(look.Find<QRadioButton>("RBtnResident")->isChecked());
    EXPECT_EQ(look.Find<QCheckBox>("ChkFullYear")->text(),
              "上年各月均在本单位任职且收入不超过6万元");
    EXPECT_EQ(look.Find<QCheckBox>("ChkFirstJob")->text(), "本年首次取得工资薪金");
    for (const char* box : AmountBoxes)
        EXPECT_EQ(look.Box(box), "") << box;
    EXPECT_EQ(look.Box("TxtTotalTax"), "");
    EXPECT_EQ(look.Text("lblTotalTax"), "全年预扣预缴税额合计：");
    EXPECT_EQ(look.Headings(),
              QStringList({"月份", "本月收入", "本月社保及公积金", "本月专项附加扣除", "累计收入",
                           "累计减除费用", "累计专项扣除", "累计专项附加扣除", "累计应纳税所得额",
                           "税率", "速算扣除数", "累计应纳税额", "本月预扣预缴税额", "税后收入"}));
    EXPECT_EQ(look.Column("月份").first(), "1月");
    EXPECT_EQ(look.Column("税后收入"), Repeated("", 12));
}

// 20000 a month with 2000 contributions and 3000 special
// additional deductions from January.
TEST_F(FrmWithholding, WithholdsTheYearMonthByMonth)
{
    Enter("2024", 1, "20000", "2000", "3000");
    Click("BtnCalc");
    EXPECT_EQ(Column("本月预扣预缴税额"),
              QStringList({"300", "300", "300", "580", "1000", "1000", "1000", "1000", "1000",
                           "1000", "1000", "1000"}));
    EXPECT_EQ(Column("累计应纳税所得额").back(), "120000");
    EXPECT_EQ(Column("税率")[3], "10%");
    EXPECT_EQ(Column("速算扣除数")[3], "2520");
    EXPECT_EQ(Column("税后收入")[3], "17420");
    EXPECT_EQ(Column("本月收入"), Repeated("20000", 12));
    EXPECT_EQ(Box("TxtTotalTax"), "9480");
    EXPECT_EQ(Text("TxtLaw"), "适用税法：2019年1月1日起，居民个人工资薪金累计预扣法（2024年）");
    EXPECT_EQ(Messages(), Repeated("", 6));
    EXPECT_EQ(frame.focusWidget(), Edit("TxtIncome"));
    EXPECT_EQ(Edit("TxtIncome")->selectedText(), "20000");
}

// Who the deductions count from: the month the job began, January for a
// year's first wages, the whole year for last year's small earners here.
TEST_F(FrmWithholding, StartMonthAndTheRulesOfTheYear)
{
    struct Case
    {
        const char* year;
        int firstMonth;
        const char *fullYear, *firstJob; // nullptr: left unchecked
        QStringList deductions;          // 累计减除费用 from January
        const char* total;
    };
    const QStringList before = Repeated("", 2);
    const Case cases[] = {
        {"2023", 3, nullptr, nullptr,
         before + QStringList{"5000", "10000", "15000", "20000", "25000", "30000", "35000", "40000",
                              "45000", "50000"},
         "7480"},
        {"2023", 3, nullptr, "ChkFirstJob",
         before + QStringList{"15000", "20000", "25000", "30000", "35000", "40000", "45000",
                              "50000", "55000", "60000"},
         "6480"},
        {"2024", 1, "ChkFullYear", nullptr, Repeated("60000", 12), "9480"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.year) + " from " + std::to_string(c.firstMonth));
        Click("BtnReset");
        Enter(c.year, c.firstMonth, "20000", "2000", "3000");
        for (const char* rule : {c.fullYear, c.firstJob})
            if (rule)
                Click(rule);
        Click("BtnCalc");
        EXPECT_EQ(Column("累计减除费用"), c.deductions);
        EXPECT_EQ(Box("TxtTotalTax"), c.total);
        // The months before the job began stay empty and cannot be changed.
        for (int row = 0; row < c.firstMonth - 1; ++row) {
            EXPECT_EQ(Cell(row, "本月收入"), "");
            EXPECT_FALSE(Table()->item(row, 1)->flags() & Qt::ItemIsEditable);
        }
    }
}

// The rules of the year offer the boxes: the first-wages rule from 2020, the
// full-year rule from 2021, neither for a non-resident.
TEST_F(FrmWithholding, RuleBoxesFollowTheYearAndThePerson)
{
    struct Case
    {
        const char* year;
        bool nonResident, fullYear, firstJob;
    };
    const Case cases[] = {
        {"2019", false, false, false},
        {"2020", false, false, true},
        {"2021", false, true, true},
        {"2024", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        Click(c.nonResident ? "RBtnNonResident" : "RBtnResident");
        Choose("CmbYear", c.year);
        EXPECT_EQ(Find<QCheckBox>("ChkFullYear")->isEnabled(), c.fullYear);
        EXPECT_EQ(Find<QCheckBox>("ChkFirstJob")->isEnabled(), c.firstJob);
    }
    EXPECT_EQ(LawPageForms::FullYearFrom(), 2021);
    EXPECT_EQ(LawPageForms::FirstJobFrom(), 2020);

    // A box that a year does not offer is cleared, and does not count.
    Click("RBtnResident");
    Choose("CmbYear", "2024");
    Click("ChkFullYear");
    Choose("CmbYear", "2019");
    EXPECT_FALSE(Find<QCheckBox>("ChkFullYear")->isChecked());
}

// The first-wages rule took effect in July 2020: a job that began earlier
// that year is refused by the engine, beside the buttons.
TEST_F(FrmWithholding, RefusalOfTheYearAsAWholeShowsBesideTheButtons)
{
    Enter("2020", 3, "20000", "2000");
    Click("ChkFirstJob");
    Click("BtnCalc");
    TEmploymentYearManager::TEntry entry;
    entry.Year = 2020;
    entry.FirstMonth = 3;
    entry.FirstJob = true;
    entry.Months.fill({TFen::FromYuan(20000), TFen::FromYuan(2000), {}, {}, {}});
    try {
        TEmploymentYearManager().Calculate(entry);
        ADD_FAILURE() << "the engine took the first-wages rule before it applied";
    } catch (const ELawRefused& refused) {
        EXPECT_EQ(Text("TxtMsgCalc"),
                  QString::fromStdString(LawForms::RefusalText(refused.Refusal())));
    }
    EXPECT_EQ(Box("TxtTotalTax"), "");
}

TEST_F(FrmWithholding, RefusedEntriesAreNamedBesideTheirBoxes)
{
    struct Case
    {
        QString income, golds, special, other, taxFree;
        const char *label, *box, *message;
    };
    const Case cases[] = {
        {"", "", "", "", "", "TxtMsgIncome", "TxtIncome", "税前收入金额数据无效，请重新输入。"},
        {"8000,5", "", "", "", "", "TxtMsgIncome", "TxtIncome",
         "税前收入金额数据无效，请重新输入。"},
        {"-1", "", "", "", "", "TxtMsgIncome", "TxtIncome",
         "税前收入金额不能小于0元，请重新输入。"},
        {"20000", "abc", "", "", "", "TxtMsgGolds", "TxtGolds",
         "社保及公积金数据无效，请重新输入。"},
        {"20000", "20000.01", "", "", "", "TxtMsgGolds", "TxtGolds",
         "社保及公积金不能比收入金额大，请重新输入。"},
        {"20000", "2000", "1e400", "", "", "TxtMsgSpecial", "TxtSpecial",
         "专项附加扣除数据无效，请重新输入。"},
        {"20000", "2000", "", "-5", "", "TxtMsgOther", "TxtOther",
         "其他扣除不能小于0元，请重新输入。"},
        {"20000", "2000", "", "", "x", "TxtMsgTaxFree", "TxtTaxFree",
         "免税收入数据无效，请重新输入。"},
    };
    Enter("2024", 1, "20000", "2000", "3000");
    Click("BtnCalc");
    const QStringList before = Column("本月预扣预缴税额");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Enter("2024", 1, c.income, c.golds, c.special, c.other, c.taxFree);
        Click("BtnCalc");
        for (const char* label : MessageLabels)
            EXPECT_EQ(Text(label), label == std::string(c.label) ? c.message : "") << label;
        EXPECT_EQ(frame.focusWidget(), Edit(c.box));
        EXPECT_EQ(Edit(c.box)->selectedText(), Edit(c.box)->text());
        EXPECT_EQ(Column("本月预扣预缴税额"), before);
        EXPECT_EQ(Box("TxtTotalTax"), "9480");
    }
}

// A month's own figure changed in the table withholds that month and every
// one after it again; the months before stay as they were.
TEST_F(FrmWithholding, EditedMonthsRecomputeWhatFollows)
{
    Enter("2024", 1, "20000", "2000", "3000");
    Click("BtnCalc");
    EditCell(3, "本月收入", "50000");
    EXPECT_EQ(Column("本月收入")[3], "50000");
    EXPECT_EQ(Column("累计收入")[3], "110000");
    // The twelfth month's sum reaches the next level.
    EXPECT_EQ(Column("本月预扣预缴税额"),
              QStringList({"300", "300", "300", "3580", "1000", "1000", "1000", "1000", "1000",
                           "1000", "1000", "1600"}));
    EditCell(5, "本月专项附加扣除", "0");
    EditCell(11, "本月社保及公积金", "");
    EXPECT_EQ(Column("本月专项附加扣除")[5], "0");
    EXPECT_EQ(Column("本月社保及公积金")[11], "0");
    EXPECT_EQ(Column("累计专项扣除").back(), "22000");
    EXPECT_EQ(Column("本月预扣预缴税额"),
              QStringList({"300", "300", "300", "3580", "1000", "1300", "1000", "1000", "1000",
                           "1000", "1000", "2300"}));
    EXPECT_EQ(Box("TxtTotalTax"), "14080");
    EXPECT_EQ(Text("TxtMsgCalc"), "");

    // A figure that cannot be taken is named and put back.
    for (const char* typed : {"abc", "-1"}) {
        SCOPED_TRACE(typed);
        EditCell(4, "本月专项附加扣除", typed);
        EXPECT_EQ(Column("本月专项附加扣除")[4], "3000");
        EXPECT_EQ(Box("TxtTotalTax"), "14080");
        EXPECT_TRUE(Text("TxtMsgCalc").startsWith("5月：专项附加扣除"))
            << Text("TxtMsgCalc").toStdString();
    }
    // A new calculation starts again from the boxes.
    Click("BtnCalc");
    EXPECT_EQ(Box("TxtTotalTax"), "9480");
    EXPECT_EQ(Text("TxtMsgCalc"), "");
}

TEST_F(FrmWithholding, ANonResidentGetsOneMonthByTheMonthlyTable)
{
    Enter("2024", 3, "20000", "2000", "3000");
    Click("RBtnNonResident");
    Click("BtnCalc");
    EXPECT_EQ(Headings(),
              QStringList({"月份", "收入金额", "社保及公积金", "减除费用", "应纳税所得额",
                           "适用税率", "速算扣除数", "应纳税额", "税后收入"}));
    ASSERT_EQ(Table()->rowCount(), 1);
    EXPECT_EQ(Cell(0, "月份"), "3月");
    EXPECT_EQ(Cell(0, "社保及公积金"), "2000元（非居民个人不扣除）");
    EXPECT_EQ(Cell(0, "应纳税所得额"), "15000元");
    EXPECT_EQ(Box("TxtTotalTax"), "1590");
    EXPECT_EQ(Text("lblTotalTax"), "应纳税额：");
    EXPECT_EQ(Edit("TxtTotalTax")->accessibleName(), "应纳税额");
    EXPECT_FALSE(Table()->item(0, 1)->flags() & Qt::ItemIsEditable);
    EXPECT_EQ(Find<TLawRateTable>("RateTable")->Form()->Title, "按月换算后的综合所得税率表");

    Click("RBtnResident");
    Click("BtnCalc");
    EXPECT_EQ(Table()->rowCount(), 12);
    EXPECT_EQ(Text("lblTotalTax"), "全年预扣预缴税额合计：");
}

TEST_F(FrmWithholding, EnterReleasedInAnAmountBoxCalculates)
{
    struct Case
    {
        const char* box;
        Qt::Key key;
        bool calculates;
    };
    const Case cases[] = {
        {"TxtIncome", Qt::Key_Return, true},    {"TxtGolds", Qt::Key_Enter, true},
        {"TxtSpecial", Qt::Key_Return, true},   {"TxtOther", Qt::Key_Return, true},
        {"TxtTaxFree", Qt::Key_Return, true},   {"TxtIncome", Qt::Key_Space, false},
        {"TxtTotalTax", Qt::Key_Return, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        Click("BtnReset");
        Enter("2024", 1, "20000", "2000", "3000");
        Edit(c.box)->setFocus();
        QTest::keyClick(Edit(c.box), c.key);
        EXPECT_EQ(Box("TxtTotalTax"), c.calculates ? "9480" : "");
    }
}

TEST_F(FrmWithholding, TabOrderRunsTopToBottom)
{
    const char* order[] = {
        "CmbYear",    "CmbFirstMonth", "TxtIncome",    "TxtGolds",     "TxtSpecial", "TxtOther",
        "TxtTaxFree", "RBtnResident",  "ChkFullYear",  "ChkFirstJob",  "BtnCalc",    "BtnReset",
        "GrdMonths",  "TxtTotalTax",   "BtnCopyTotal", "BtnCopyTable", "CmbYear"};
    Find<QWidget>("CmbYear")->setFocus();
    for (std::size_t i = 1; i < std::size(order); ++i) {
        QTest::keyClick(frame.focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(frame.focusWidget()->objectName(), order[i]) << "after " << order[i - 1];
    }
}

TEST_F(FrmWithholding, ResetBringsBackTheInitialState)
{
    Enter("2023", 3, "20000", "2000", "3000", "100", "50");
    Click("RBtnNonResident");
    Click("BtnCalc");
    Type("TxtIncome", "abc");
    Click("BtnCalc");
    Click("BtnReset");
    for (const char* box : AmountBoxes)
        EXPECT_EQ(Box(box), "") << box;
    EXPECT_EQ(Messages(), Repeated("", 6));
    EXPECT_EQ(Find<QComboBox>("CmbYear")->currentText(),
              QString::number(QDate::currentDate().year()));
    EXPECT_EQ(Find<QComboBox>("CmbFirstMonth")->currentIndex(), 0);
    EXPECT_TRUE(Find<QRadioButton>("RBtnResident")->isChecked());
    EXPECT_EQ(Table()->rowCount(), 12);
    EXPECT_EQ(Column("税后收入"), Repeated("", 12));
    EXPECT_EQ(Box("TxtTotalTax"), "");
    EXPECT_EQ(Text("TxtLaw"), "");
    EXPECT_EQ(frame.focusWidget(), Edit("TxtIncome"));
}

TEST_F(FrmWithholding, CopyButtonsCopyTheTotalAndTheTable)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    Enter("2024", 1, "20000", "2000", "3000");
    Click("BtnCalc");
    Click("BtnCopyTotal");
    EXPECT_EQ(clipboard->text(), "9480");
    Click("BtnCopyTable");
    const QStringList lines = clipboard->text().split(u'\n');
    ASSERT_EQ(lines.size(), 14); // the headings, twelve months and the last line's end
    EXPECT_EQ(lines[0].split(u'\t'), Headings());
    EXPECT_EQ(lines[4],
              "4月\t20000\t2000\t3000\t80000\t20000\t8000\t12000\t40000\t10%\t2520\t1480\t"
              "580\t17420");
    EXPECT_EQ(lines[13], "");
}

// The rate table and formulas come from the rules of the year.
TEST_F(FrmWithholding, RateTableIsTheLawsOwn)
{
    const auto* rates = Find<TLawRateTable>("RateTable");
    ASSERT_NE(rates->Form(), nullptr);
    EXPECT_EQ(rates->Form()->Title, "个人所得税预扣率表（居民个人工资薪金）");
    ASSERT_EQ(rates->Form()->Rows.size(), 7u);
    EXPECT_EQ(rates->Form()->Rows[1].Above, "36,000");
    EXPECT_EQ(rates->Form()->Rows[1].UpTo, "144,000");
    EXPECT_EQ(rates->Form()->Rows[6].UpTo, "—");
    EXPECT_EQ(rates->Form()->Rows[6].Deduct, "181,920");
    EXPECT_TRUE(Text("TxtFormula").contains("累计减除费用 = 5000元 × 任职月份数"));
}
