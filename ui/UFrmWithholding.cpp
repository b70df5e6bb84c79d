#include "UFrmWithholding.h"
#include "ui_UFrmWithholding.h"

#include "LawEngine.h"
#include "UApplication.h"
#include "UEmploymentYearManager.h"
#include "UKeyUpNotifier.h"
#include "ULawPageForms.h"
#include "UPageLook.h"
#include "UUtils.h"

#include <QDate>
#include <QHeaderView>
#include <QSignalBlocker>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

using LawPageForms::TLawPage;
using PageLook::Text;

// The month table's columns of the month's own figures, which a payroll may
// change from one month to the next.
constexpr int IncomeColumn = 1;
constexpr int GoldsColumn = 2;
constexpr int SpecialColumn = 3;
constexpr int Months = 12;

const QColor EditableFill(0xff, 0xfb, 0xe6);
const QColor BeforeJobInk(0xa0, 0xa0, 0xa0);

QString MonthName(int month)
{
    return QString::number(month) + QStringLiteral("月");
}

// A heading on two lines, broken after 累计 or 本月 where the rest fits a line,
// else in the middle; short ones stay on one.
QString TwoLines(const QString& heading)
{
    constexpr int Line = 5;
    if (heading.size() <= Line)
        return heading;
    for (const QString& lead : {QStringLiteral("累计"), QStringLiteral("本月")})
        if (heading.startsWith(lead) && heading.size() - lead.size() <= Line)
            return lead + u'\n' + heading.mid(lead.size());
    const auto half = (heading.size() + 1) / 2;
    return heading.left(half) + u'\n' + heading.mid(half);
}

// Wide enough for every cell and heading line; what is left of the table's
// width is shared out.
void FitColumns(QTableWidget* table)
{
    const QFontMetrics metrics(table->font());
    const int columns = table->columnCount();
    std::vector<int> widths(static_cast<std::size_t>(columns));
    int total = 0;
    for (int c = 0; c < columns; ++c) {
        int width = 0;
        for (const QString& line : table->horizontalHeaderItem(c)->text().split(u'\n'))
            width = std::max(width, metrics.horizontalAdvance(line));
        for (int r = 0; r < table->rowCount(); ++r)
            if (const QTableWidgetItem* item = table->item(r, c))
                width = std::max(width, metrics.horizontalAdvance(item->text()));
        widths[static_cast<std::size_t>(c)] = width + 10;
        total += width + 10;
    }
    const int spare = std::max(0, table->viewport()->width() - total);
    for (int c = 0; c < columns; ++c)
        table->setColumnWidth(c, widths[static_cast<std::size_t>(c)] + spare / columns +
                                     (c < spare % columns ? 1 : 0));
}

// The cell at row, column, made if missing; its text replaced.
QTableWidgetItem* Cell(QTableWidget* table, int row, int column, const QString& text)
{
    QTableWidgetItem* item = table->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        table->setItem(row, column, item);
    }
    item->setText(text);
    item->setTextAlignment(column == 0 ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setData(Qt::BackgroundRole, QVariant());
    item->setData(Qt::ForegroundRole, QVariant());
    return item;
}

void SetColumns(QTableWidget* table, const std::vector<std::string>& columns, int rows)
{
    table->clear();
    table->setColumnCount(static_cast<int>(columns.size()));
    table->setRowCount(rows);
    for (int c = 0; c < table->columnCount(); ++c)
        table->setHorizontalHeaderItem(
            c, new QTableWidgetItem(TwoLines(Text(columns[static_cast<std::size_t>(c)]))));
}

} // namespace

struct TFrmWithholding::TShownYear
{
    TEmploymentYearManager::TEntry Entry;
};

TFrmWithholding::TFrmWithholding(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::TFrmWithholding>())
{
    ui->setupUi(this);
    ui->Panel1->setText(QStringLiteral("   ") +
                        Text(LawPageForms::PageTitle(TLawPage::Withholding)));
    PageLook::SetUp(ui->Panel5, ui->StatusBar1);
    const std::array<QLineEdit*, 5> amounts{ui->TxtIncome, ui->TxtGolds, ui->TxtSpecial,
                                            ui->TxtOther, ui->TxtTaxFree};
    for (QLineEdit* box : amounts)
        PageLook::SetLargeFont(box);
    for (QLabel* red : {ui->TxtMsgIncome, ui->TxtMsgGolds, ui->TxtMsgSpecial, ui->TxtMsgOther,
                        ui->TxtMsgTaxFree, ui->TxtMsgCalc, ui->lblTotalTax})
        red->setStyleSheet(QStringLiteral("color: red;"));
    PageLook::SetShadowText(ui->TxtLaw);
    ui->ChkFullYear->setText(Text(LawPageForms::FullYearCaption()));

    PageLook::NameAfterCaption(ui->lblYear, ui->CmbYear);
    PageLook::NameAfterCaption(ui->lblFirstMonth, ui->CmbFirstMonth);
    PageLook::NameAfterCaption(ui->lblIncome, ui->TxtIncome);
    PageLook::NameAfterCaption(ui->lblGolds, ui->TxtGolds);
    PageLook::NameAfterCaption(ui->lblSpecial, ui->TxtSpecial);
    PageLook::NameAfterCaption(ui->lblOther, ui->TxtOther);
    PageLook::NameAfterCaption(ui->lblTaxFree, ui->TxtTaxFree);
    ui->BtnCopyTable->setAccessibleName(QStringLiteral("复制逐月计算表"));
    ui->GrdMonths->setAccessibleName(QStringLiteral("逐月计算表"));

    const int first = LawPageForms::FirstYear(TLawPage::Withholding);
    const int last = std::max(first, QDate::currentDate().year());
    for (int year = first; year <= last; ++year)
        ui->CmbYear->addItem(QString::number(year));
    ui->CmbYear->setCurrentIndex(ui->CmbYear->count() - 1);
    for (int month = 1; month <= Months; ++month)
        ui->CmbFirstMonth->addItem(MonthName(month));

    QTableWidget* table = ui->GrdMonths;
    table->verticalHeader()->hide();
    table->verticalHeader()->setMinimumSectionSize(15);
    table->verticalHeader()->setDefaultSectionSize(15);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->horizontalHeader()->setHighlightSections(false);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    // Tab leaves the table for the boxes below, as it leaves every other control.
    table->setTabKeyNavigation(false);
    table->setWordWrap(false);
    ShowEmptyTable();
    CmbYearChange();

    TApplication::Connect(ui->BtnCalc, &QPushButton::clicked, this, &TFrmWithholding::BtnCalcClick);
    TApplication::Connect(ui->BtnReset, &QPushButton::clicked, this,
                          &TFrmWithholding::BtnResetClick);
    TApplication::Connect(ui->BtnCopyTotal, &QPushButton::clicked, this,
                          &TFrmWithholding::BtnCopyTotalClick);
    TApplication::Connect(ui->BtnCopyTable, &QPushButton::clicked, this,
                          &TFrmWithholding::BtnCopyTableClick);
    TApplication::Connect(ui->CmbYear, &QComboBox::currentIndexChanged, this,
                          &TFrmWithholding::CmbYearChange);
    TApplication::Connect(ui->RBtnNonResident, &QRadioButton::toggled, this,
                          &TFrmWithholding::RBtnNonResidentToggled);
    TApplication::Connect(table, &QTableWidget::itemChanged, this,
                          &TFrmWithholding::GrdMonthsItemChanged);
    for (QWidget* box : std::initializer_list<QWidget*>{ui->CmbYear, ui->CmbFirstMonth,
                                                        ui->TxtIncome, ui->TxtGolds, ui->TxtSpecial,
                                                        ui->TxtOther, ui->TxtTaxFree})
        TApplication::Connect(new TKeyUpNotifier(box), &TKeyUpNotifier::KeyUp, this,
                              &TFrmWithholding::TxtIncomeKeyUp);
}

TFrmWithholding::~TFrmWithholding() = default;

int TFrmWithholding::Year() const
{
    return ui->CmbYear->currentText().toInt();
}

bool TFrmWithholding::NonResident() const
{
    return ui->RBtnNonResident->isChecked();
}

void TFrmWithholding::BtnCalcClick()
{
    ClearMessages();
    const int year = Year();
    const int firstMonth = ui->CmbFirstMonth->currentIndex() + 1;
    try {
        using LawEntry::Read;
        const auto text = [](const QLineEdit* box) { return box->text().toStdString(); };
        const TFen income = Read(text(ui->TxtIncome), TLawField::Income, false);
        const TFen golds = Read(text(ui->TxtGolds), TLawField::Golds, true);
        LawEntry::CheckGolds(income, golds);
        if (NonResident()) {
            const TLawRules& rules = LawRules::Choose("", TMonth{year, firstMonth}.Text());
            const TMonthlyTaxInfo r = TMonthlyLawManager().Calculate(rules, income, golds, true);
            const auto form = LawPageForms::NonResidentTable(firstMonth, r);
            shown.reset();
            const QSignalBlocker quiet(ui->GrdMonths);
            SetColumns(ui->GrdMonths, form.Columns, 1);
            for (int c = 0; c < ui->GrdMonths->columnCount(); ++c)
                Cell(ui->GrdMonths, 0, c, Text(form.Rows[0][static_cast<std::size_t>(c)]));
            FitColumns(ui->GrdMonths);
            NameTotal(QStringLiteral("应纳税额："));
            PageLook::ShowValue(ui->TxtTotalTax, Text(r.Tax.Format()));
            ui->TxtLaw->setText(QStringLiteral("适用税法：") +
                                Text(LawPageForms::WithholdingLaw(rules, year, true)));
        } else {
            TEmploymentYearManager::TEntry entry;
            entry.Year = year;
            entry.FirstMonth = firstMonth;
            entry.FullYearDeduction = ui->ChkFullYear->isEnabled() && ui->ChkFullYear->isChecked();
            entry.FirstJob = ui->ChkFirstJob->isEnabled() && ui->ChkFirstJob->isChecked();
            TEmploymentYearManager::TMonthFigures figures;
            figures.Income = income;
            figures.Golds = golds;
            figures.SpecialAdditional =
                Read(text(ui->TxtSpecial), TLawField::SpecialAdditional, true);
            figures.Other = Read(text(ui->TxtOther), TLawField::Other, true);
            figures.TaxFree = Read(text(ui->TxtTaxFree), TLawField::TaxFree, true);
            entry.Months.fill(figures);
            const TWithholdingYearInfo y = TEmploymentYearManager().Calculate(entry);
            shown = std::make_unique<TShownYear>(TShownYear{entry});
            ShowYear(y);
        }
    } catch (const ELawRefused& refused) {
        ShowRefusal(refused);
        return;
    }
    ui->TxtIncome->setFocus();
    ui->TxtIncome->selectAll();
}

void TFrmWithholding::TxtIncomeKeyUp(QObject* /*sender*/, int key, Qt::KeyboardModifiers /*shift*/)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        BtnCalcClick();
}

void TFrmWithholding::BtnResetClick()
{
    for (QLineEdit* box : {ui->TxtIncome, ui->TxtGolds, ui->TxtSpecial, ui->TxtOther,
                           ui->TxtTaxFree, ui->TxtTotalTax})
        box->clear();
    ui->TxtLaw->clear();
    ClearMessages();
    ui->CmbYear->setCurrentIndex(ui->CmbYear->count() - 1);
    ui->CmbFirstMonth->setCurrentIndex(0);
    ui->RBtnResident->setChecked(true);
    ui->ChkFullYear->setChecked(false);
    ui->ChkFirstJob->setChecked(false);
    shown.reset();
    ShowEmptyTable();
    ui->TxtIncome->setFocus();
    ui->TxtIncome->selectAll();
}

void TFrmWithholding::BtnCopyTotalClick()
{
    TUtils::CopyToClipboard(ui->TxtTotalTax->text());
}

// Tab-separated, as a spreadsheet takes it: the headings, then a line a month.
void TFrmWithholding::BtnCopyTableClick()
{
    const QTableWidget* table = ui->GrdMonths;
    QStringList lines;
    QStringList cells;
    for (int c = 0; c < table->columnCount(); ++c)
        cells << table->horizontalHeaderItem(c)->text().remove(u'\n');
    lines << cells.join(u'\t');
    for (int r = 0; r < table->rowCount(); ++r) {
        cells.clear();
        for (int c = 0; c < table->columnCount(); ++c)
            cells << (table->item(r, c) ? table->item(r, c)->text() : QString());
        lines << cells.join(u'\t');
    }
    TUtils::CopyToClipboard(lines.join(u'\n') + u'\n');
}

// The rules that the year chosen offers, and the law, rate table and formulas
// that the person's kind follows.
void TFrmWithholding::CmbYearChange()
{
    const bool resident = !NonResident();
    const int year = Year();
    ui->ChkFullYear->setEnabled(resident && year >= LawPageForms::FullYearFrom());
    ui->ChkFirstJob->setEnabled(resident && year >= LawPageForms::FirstJobFrom());
    for (QCheckBox* rule : {ui->ChkFullYear, ui->ChkFirstJob})
        if (!rule->isEnabled())
            rule->setChecked(false);
    ShowLaw();
}

void TFrmWithholding::RBtnNonResidentToggled()
{
    CmbYearChange();
}

void TFrmWithholding::ShowLaw()
{
    const bool nonResident = NonResident();
    const TLawRules& rules = LawPageForms::YearRules(Year());
    ui->RateTable->SetForm(
        LawPageForms::RateTable(rules, nonResident ? LawPageForms::TRateTableKind::Monthly
                                                   : LawPageForms::TRateTableKind::Withholding));
    QStringList formulas;
    for (const std::string& line : LawPageForms::WithholdingFormulas(rules, nonResident))
        formulas << Text(line);
    ui->TxtFormula->setText(formulas.join(u'\n'));
}

// A month's own figure changed in the table: that month and every one after it
// are withheld again. A figure that cannot be taken is put back as it was.
void TFrmWithholding::GrdMonthsItemChanged(QTableWidgetItem* item)
{
    const int column = item->column();
    const int month = item->row() + 1;
    if (!shown || column < IncomeColumn || column > SpecialColumn ||
        month < shown->Entry.FirstMonth)
        return;
    ClearMessages();
    TEmploymentYearManager::TEntry changed = shown->Entry;
    TEmploymentYearManager::TMonthFigures& figures =
        changed.Months[static_cast<std::size_t>(month - 1)];
    const std::string text = item->text().toStdString();
    try {
        switch (column) {
        case IncomeColumn:
            figures.Income = LawEntry::Read(text, TLawField::Income, false);
            break;
        case GoldsColumn:
            figures.Golds = LawEntry::Read(text, TLawField::Golds, true);
            break;
        default:
            figures.SpecialAdditional = LawEntry::Read(text, TLawField::SpecialAdditional, true);
            break;
        }
        const TWithholdingYearInfo y = TEmploymentYearManager().Calculate(changed);
        shown->Entry = changed;
        ShowYear(y);
    } catch (const ELawRefused& refused) {
        PageLook::SetMessage(ui->TxtMsgCalc, ui->GrdMonths,
                             MonthName(month) + QStringLiteral("：") +
                                 Text(LawForms::RefusalText(refused.Refusal())));
        ShowYear(TEmploymentYearManager().Calculate(shown->Entry));
    }
    ui->GrdMonths->setCurrentCell(month - 1, column);
}

void TFrmWithholding::ClearMessages()
{
    PageLook::SetMessage(ui->TxtMsgIncome, ui->TxtIncome, QString());
    PageLook::SetMessage(ui->TxtMsgGolds, ui->TxtGolds, QString());
    PageLook::SetMessage(ui->TxtMsgSpecial, ui->TxtSpecial, QString());
    PageLook::SetMessage(ui->TxtMsgOther, ui->TxtOther, QString());
    PageLook::SetMessage(ui->TxtMsgTaxFree, ui->TxtTaxFree, QString());
    // The refusal of a calculation speaks of its button, that of a cell of the table.
    PageLook::SetMessage(ui->TxtMsgCalc, ui->BtnCalc, QString());
    PageLook::SetMessage(ui->TxtMsgCalc, ui->GrdMonths, QString());
}

std::optional<std::pair<QLineEdit*, QLabel*>>
TFrmWithholding::Control(const ELawRefused& refused) const
{
    const TLawRefusal& r = refused.Refusal();
    if (r.Code == TRefusalCode::GoldsAboveIncome)
        return std::pair{ui->TxtGolds, ui->TxtMsgGolds};
    switch (r.Field) {
    case TLawField::Income:
        return std::pair{ui->TxtIncome, ui->TxtMsgIncome};
    case TLawField::Golds:
        return std::pair{ui->TxtGolds, ui->TxtMsgGolds};
    case TLawField::SpecialAdditional:
        return std::pair{ui->TxtSpecial, ui->TxtMsgSpecial};
    case TLawField::Other:
        return std::pair{ui->TxtOther, ui->TxtMsgOther};
    case TLawField::TaxFree:
        return std::pair{ui->TxtTaxFree, ui->TxtMsgTaxFree};
    default:
        return std::nullopt;
    }
}

// A refused figure beside its box, which takes the focus; a refusal of the
// calculation as a whole beside the buttons. The results stay as they were.
void TFrmWithholding::ShowRefusal(const ELawRefused& refused)
{
    const QString message = Text(LawForms::RefusalText(refused.Refusal()));
    if (const auto control = Control(refused))
        PageLook::ShowFailure(control->second, control->first, message);
    else
        PageLook::SetMessage(ui->TxtMsgCalc, ui->BtnCalc, message);
}

void TFrmWithholding::ShowEmptyTable()
{
    const QSignalBlocker quiet(ui->GrdMonths);
    SetColumns(ui->GrdMonths, LawPageForms::WithholdingTable({}).Columns, Months);
    for (int month = 1; month <= Months; ++month)
        Cell(ui->GrdMonths, month - 1, 0, MonthName(month));
    FitColumns(ui->GrdMonths);
    NameTotal(QStringLiteral("全年预扣预缴税额合计："));
}

void TFrmWithholding::NameTotal(const QString& caption)
{
    ui->lblTotalTax->setText(caption);
    PageLook::NameAfterCaption(ui->lblTotalTax, ui->TxtTotalTax);
    ui->BtnCopyTotal->setAccessibleName(QStringLiteral("复制") + ui->TxtTotalTax->accessibleName());
}

// The resident's year in the table: the months before the job began empty,
// the month's own figures open to change.
void TFrmWithholding::ShowYear(const TWithholdingYearInfo& y)
{
    QTableWidget* table = ui->GrdMonths;
    const QSignalBlocker quiet(table);
    const auto form = LawPageForms::WithholdingTable(y);
    if (table->rowCount() != Months ||
        table->columnCount() != static_cast<int>(form.Columns.size()))
        SetColumns(table, form.Columns, Months);
    const int first = Months - static_cast<int>(form.Rows.size()) + 1;
    for (int month = 1; month <= Months; ++month) {
        const int row = month - 1;
        for (int c = 0; c < table->columnCount(); ++c) {
            QString text = c == 0 ? MonthName(month) : QString();
            if (month >= first)
                text = Text(form.Rows[static_cast<std::size_t>(month - first)]
                                     [static_cast<std::size_t>(c)]);
            QTableWidgetItem* item = Cell(table, row, c, text);
            if (month < first) {
                item->setForeground(BeforeJobInk);
            } else if (c >= IncomeColumn && c <= SpecialColumn) {
                item->setFlags(item->flags() | Qt::ItemIsEditable);
                item->setBackground(EditableFill);
            }
        }
    }
    FitColumns(table);
    NameTotal(QStringLiteral("全年预扣预缴税额合计："));
    PageLook::ShowValue(ui->TxtTotalTax, Text(y.TotalTax.Format()));
    ui->TxtLaw->setText(
        QStringLiteral("适用税法：") +
        Text(LawPageForms::WithholdingLaw(LawPageForms::YearRules(y.Year), y.Year, false)));
}
