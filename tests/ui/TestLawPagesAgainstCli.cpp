// The pages of the laws from 2019 against levora-tax-cli, run in memory with
// the same figures: every figure and text the page shows must be the one the
// command line prints.

#include "CliRun.h"
#include "LawPageDriver.h"
#include "UFrmLawBonus.h"
#include "UFrmReconciliation.h"
#include "UFrmWithholding.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QRadioButton>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// A line of the command line's output: "caption：text", or a text alone.
struct TLine
{
    QString Caption, Text;
};

std::vector<TLine> Lines(const Result& r)
{
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<TLine> lines;
    for (const QString& line : QString::fromStdString(r.out).split(u'\n', Qt::SkipEmptyParts)) {
        const auto colon = line.indexOf(u'：');
        if (line.startsWith(u' ') || colon < 0)
            lines.push_back({{}, line});
        else
            lines.push_back({line.left(colon), line.mid(colon + 1)});
    }
    return lines;
}

QString Find(const std::vector<TLine>& lines, const QString& caption)
{
    for (const TLine& line : lines)
        if (line.Caption == caption)
            return line.Text;
    ADD_FAILURE() << "no line " << caption.toStdString();
    return {};
}

// "累计收入20000元，税率3%，…" as caption → figure without its unit.
std::map<QString, QString> Figures(const QString& text)
{
    std::map<QString, QString> figures;
    for (QString part : text.section(u'。', 0, 0).split(u'，')) {
        qsizetype at = 0;
        while (at < part.size() && !part[at].isDigit() && part[at] != u'-')
            ++at;
        if (part.endsWith(u'元'))
            part.chop(1);
        figures[part.left(at)] = part.mid(at);
    }
    return figures;
}

// Every figure of a month's line that the table also shows, in its column.
void ExpectMonth(const TLawPageDriver& page, int month, const QString& text)
{
    SCOPED_TRACE(std::to_string(month) + "月");
    const QStringList headings = page.Headings();
    int compared = 0;
    for (const auto& [caption, figure] : Figures(text)) {
        if (!headings.contains(caption))
            continue;
        EXPECT_EQ(page.Cell(month - 1, caption), figure) << caption.toStdString();
        ++compared;
    }
    EXPECT_GE(compared, 6);
}

class LawPagesAgainstCli : public ::testing::Test
{
protected:
    template <class TPage> void Show(TPage& page)
    {
        page.resize(910, 569);
        page.show();
        page.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    }
};

} // namespace

// Residents: the same figures every month, from the month the job began, with
// the rules of each year; the levels' bounds crossed in some month.
TEST_F(LawPagesAgainstCli, ResidentYear)
{
    struct Case
    {
        const char* year;
        int firstMonth;
        const char *income, *golds, *special, *other, *taxFree;
        bool fullYear, firstJob;
    };
    const Case cases[] = {
        {"2024", 1, "20000", "2000", "3000", "", "", false, false},
        {"2019", 1, "8000", "", "", "", "", false, false}, // 36000 exactly in December
        {"2025", 1, "100000", "5000", "", "", "", false, false},
        {"2024", 1, "99999.99", "0.01", "1000", "500.5", "200.25", false, false},
        {"2023", 3, "20000", "2000", "3000", "", "", false, false},
        {"2023", 7, "20000", "2000", "3000", "", "", false, true},
        {"2021", 1, "10000", "1000", "", "", "", true, false},
        {"2026", 12, "0", "", "", "", "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.year) + " " + std::to_string(c.firstMonth) + " " + c.income);
        TFrmWithholding frame;
        Show(frame);
        const TLawPageDriver page(&frame);
        page.Choose("CmbYear", c.year);
        page.Find<QComboBox>("CmbFirstMonth")->setCurrentIndex(c.firstMonth - 1);
        page.Type("TxtIncome", c.income);
        page.Type("TxtGolds", c.golds);
        page.Type("TxtSpecial", c.special);
        page.Type("TxtOther", c.other);
        page.Type("TxtTaxFree", c.taxFree);
        if (c.fullYear)
            page.Click("ChkFullYear");
        if (c.firstJob)
            page.Click("ChkFirstJob");
        page.Click("BtnCalc");

        std::vector<std::string> args{"wage", "--paid", std::string(c.year) + "-12", c.income,
                                      c.golds};
        for (const auto& [option, value] :
             {std::pair{"--special-additional", c.special}, std::pair{"--other", c.other},
              std::pair{"--tax-free", c.taxFree}})
            if (*value)
                args.insert(args.end(), {option, value});
        args.insert(args.end(), {"--start-month", std::to_string(c.firstMonth)});
        if (c.fullYear)
            args.emplace_back("--full-year");
        if (c.firstJob)
            args.emplace_back("--first-job");
        const std::vector<TLine> lines = Lines(Cli(args));
        for (int month = c.firstMonth; month <= 12; ++month)
            ExpectMonth(page, month, Find(lines, QString::number(month) + "月"));
        EXPECT_EQ(page.Box("TxtTotalTax"),
                  Find(lines, QString::number(c.firstMonth) + "月至12月预扣预缴税额合计"));
    }
}

// Months changed in the table against a payroll of the same months.
TEST_F(LawPagesAgainstCli, EditedMonthsAgainstAPayroll)
{
    TFrmWithholding frame;
    Show(frame);
    const TLawPageDriver page(&frame);
    page.Choose("CmbYear", "2024");
    page.Find<QComboBox>("CmbFirstMonth")->setCurrentIndex(1);
    page.Type("TxtIncome", "30000");
    page.Type("TxtGolds", "3000");
    page.Type("TxtSpecial", "2000");
    page.Type("TxtOther", "100");
    page.Type("TxtTaxFree", "50");
    page.Click("ChkFirstJob");
    page.Click("BtnCalc");
    page.EditCell(2, "本月收入", "150000.5");
    page.EditCell(5, "本月社保及公积金", "0");
    page.EditCell(11, "本月专项附加扣除", "9999.99");
    page.EditCell(8, "本月收入", "0");

    std::string csv = "employee,month,income,golds,special_additional,other,tax_free,first_job\n";
    for (int month = 2; month <= 12; ++month) {
        const auto cell = [&](const char* heading) {
            return page.Cell(month - 1, QString::fromUtf8(heading)).toStdString();
        };
        csv += "1001,2024-" + std::string(month < 10 ? "0" : "") + std::to_string(month) + "," +
               cell("本月收入") + "," + cell("本月社保及公积金") + "," + cell("本月专项附加扣除") +
               ",100,50,1\n";
    }
    const std::vector<TLine> lines = Lines(Cli({"withhold"}, &csv));
    ASSERT_EQ(lines.size(), 11u);
    for (const TLine& line : lines) {
        const int month = line.Caption.section(u'-', 1).toInt();
        ExpectMonth(page, month, line.Text);
    }
}

TEST_F(LawPagesAgainstCli, NonResidentMonth)
{
    struct Case
    {
        int month;
        const char *income, *golds;
    };
    const Case cases[] = {
        {3, "8000", "1000"}, {3, "8000.01", ""}, {12, "90000", "5000"}, {1, "4999.99", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.income);
        TFrmWithholding frame;
        Show(frame);
        const TLawPageDriver page(&frame);
        page.Choose("CmbYear", "2025");
        page.Find<QComboBox>("CmbFirstMonth")->setCurrentIndex(c.month - 1);
        page.Click("RBtnNonResident");
        page.Type("TxtIncome", c.income);
        page.Type("TxtGolds", c.golds);
        page.Click("BtnCalc");
        const std::vector<TLine> lines =
            Lines(Cli({"wage", "--paid",
                       "2025-" + std::string(c.month < 10 ? "0" : "") + std::to_string(c.month),
                       "--non-resident", c.income, c.golds}));
        const QStringList headings = page.Headings();
        for (qsizetype column = 1; column < headings.size(); ++column)
            EXPECT_EQ(page.Cell(0, headings[column]), Find(lines, headings[column]));
        EXPECT_EQ(page.Box("TxtTotalTax"), Find(lines, "应纳税额"));
        EXPECT_EQ(page.Text("TxtLaw"), "适用税法：" + Find(lines, "适用税法"));
    }
}

// By itself at and beside each level's bound, and against the year's income,
// while the separate way lasts and after it.
TEST_F(LawPagesAgainstCli, Bonus)
{
    struct Case
    {
        const char *paid, *bonus, *yearTaxable;
    };
    const Case cases[] = {
        {"2026-01", "36000", ""},
        {"2026-01", "36000.01", "100000"},
        {"2019-12", "38566.67", ""},
        {"2024-02", "144000", "-20000"},
        {"2024-02", "144000.01", "500000"},
        {"2027-12", "960000.01", "0"},
        {"2021-06", "0", ""},
        {"2028-01", "36000.01", "100000"},
        {"2028-01", "36000.01", ""},
        {"2030-06", "500000", "-100000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.paid) + " " + c.bonus + " " + c.yearTaxable);
        TFrmLawBonus frame;
        Show(frame);
        const TLawPageDriver page(&frame);
        page.Type("TxtYearAward", c.bonus);
        page.Find<QDateEdit>("DtpPaid")->setDate(QDate::fromString(c.paid, "yyyy-MM"));
        page.Type("TxtYearTaxable", c.yearTaxable);
        page.Click("BtnCalc");
        std::vector<std::string> args{"bonus", "--paid", c.paid, c.bonus};
        if (*c.yearTaxable)
            args.insert(args.end(), {"--year-taxable", c.yearTaxable});
        const std::vector<TLine> lines = Lines(Cli(args));

        std::map<QString, QString> printed;
        QStringList zones;
        for (const TLine& line : lines) {
            if (line.Caption.isEmpty() && line.Text.startsWith(u' '))
                zones << line.Text.trimmed();
            else if (line.Caption.isEmpty())
                printed["verdict"] = line.Text;
            else
                printed[line.Caption] = line.Text;
        }
        EXPECT_EQ(page.Text("TxtLaw"), "适用税法：" + printed["适用税法"]);
        EXPECT_EQ(page.Text("TxtAverage"), printed["年终奖平均数"]);
        EXPECT_EQ(page.Text("TxtRate"), printed["适用税率"]);
        EXPECT_EQ(page.Text("TxtDeduct"), printed["速算扣除数"]);
        EXPECT_EQ(page.Box("TxtTax"), printed["应纳税额"]);
        EXPECT_EQ(page.Box("TxtIncomeAfterTax"), printed["税后收入"]);
        EXPECT_EQ(page.Text("TxtHint"),
                  printed.contains("提示") ? "提示：" + printed["提示"] : QString());
        if (!zones.isEmpty()) {
            EXPECT_EQ(page.Text("TxtZones").split(u'\n'), zones);
        }
        // A total in its box, the way to it beside it.
        const std::pair<const char*, const char*> ways[] = {{"单独计税", "TxtSeparate"},
                                                            {"并入综合所得", "TxtCombined"}};
        for (const auto& [caption, control] : ways) {
            const QString total = page.Box((std::string(control) + "Total").c_str());
            const bool shown = printed.contains(caption);
            EXPECT_EQ(page.Text((std::string(control) + "Detail").c_str()), printed[caption]);
            if (shown) {
                EXPECT_TRUE(printed[caption].endsWith(total + "元")) << total.toStdString();
            } else {
                EXPECT_EQ(total, "");
            }
        }
        EXPECT_EQ(page.Text("TxtVerdict"),
                  printed.contains("计税方法") ? printed["计税方法"] : printed["verdict"]);
    }
}

// Each outcome of the year, and the levels' bounds.
TEST_F(LawPagesAgainstCli, Reconciliation)
{
    using Figures = std::vector<std::pair<const char*, const char*>>; // box, option
    struct Case
    {
        const char* year;
        Figures figures;
    };
    const Case cases[] = {
        {"2019",
         {{"240000", "--wages"},
          {"24000", "--golds"},
          {"36000", "--special-additional"},
          {"14280", "--withheld"}}},
        {"2024", {{"300000", "--wages"}, {"50000", "--labour"}, {"10000", "--withheld"}}},
        {"2024",
         {{"96000", "--wages"},
          {"10000", "--author"},
          {"10000", "--royalties"},
          {"1436", "--withheld"}}},
        {"2025", {{"80000", "--wages"}, {"500", "--withheld"}}},
        {"2026", {{"96000", "--wages"}}}, // 36000 exactly
        {"2026", {{"96000.01", "--wages"}}},
        {"2022", {{"1020000", "--wages"}, {"0.01", "--other"}, {"1000", "--donations"}}},
        {"2021", {{"50000", "--wages"}}},
    };
    const std::map<std::string, const char*> boxes = {
        {"--wages", "TxtWages"},      {"--labour", "TxtLabour"},
        {"--author", "TxtAuthor"},    {"--royalties", "TxtRoyalties"},
        {"--golds", "TxtGolds"},      {"--special-additional", "TxtSpecial"},
        {"--other", "TxtOther"},      {"--donations", "TxtDonations"},
        {"--withheld", "TxtWithheld"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.year) + " " + c.figures.front().first);
        TFrmReconciliation frame;
        Show(frame);
        const TLawPageDriver page(&frame);
        page.Choose("CmbYear", c.year);
        std::vector<std::string> args{"reconcile", "--year", c.year};
        for (const auto& [amount, option] : c.figures) {
            page.Type(boxes.at(option), amount);
            args.insert(args.end(), {option, amount});
        }
        page.Click("BtnCalc");
        const std::vector<TLine> lines = Lines(Cli(args));
        EXPECT_EQ(page.Text("TxtLaw"), "适用税法：" + Find(lines, "适用税法"));
        const std::pair<const char*, const char*> shown[] = {
            {"TxtIncomeAmount", "收入额合计"},    {"TxtBasicDeduction", "减除费用"},
            {"TxtTaxableIncome", "应纳税所得额"}, {"TxtRate", "适用税率"},
            {"TxtDeduct", "速算扣除数"},          {"TxtConclusion", "结论"}};
        for (const auto& [label, caption] : shown)
            EXPECT_EQ(page.Text(label), Find(lines, caption)) << caption;
        EXPECT_EQ(page.Box("TxtTax"), Find(lines, "应纳税额"));
        QString balance;
        for (const TLine& line : lines) {
            if (line.Caption == "应退税额")
                balance = "-" + line.Text;
            else if (line.Caption == "应补税额" || line.Caption == "应补（退）税额")
                balance = line.Text;
        }
        EXPECT_EQ(page.Box("TxtBalance"), balance);
    }
}
