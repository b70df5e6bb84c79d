#include "ULawRateTable.h"

#include "ULawPageForms.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The 2011 pages' picture's colours.
const QColor Grid(0x7d, 0x90, 0xa8);
const QColor TitleFill(0x5f, 0x7f, 0xa6);
const QColor TitleShadow(0x3f, 0x5a, 0x7c);
const QColor HeadFill(0xc6, 0xd4, 0xe5);
const QColor HeadInk(0x1f, 0x30, 0x49);
const std::array<QColor, 2> RowFill{QColor(0xff, 0xf6, 0xcc), QColor(0xde, 0xeb, 0xf8)};
const QColor Ink(0x1b, 0x1b, 0x1b);
const QColor NoBound(0x8a, 0x8a, 0x8a);

// Column edges as fractions of the width: level, above, up to, rate, deduction.
constexpr std::array<qreal, 6> ColumnEdges{0, 0.126, 0.35, 0.585, 0.738, 1};

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

QFont Sized(QFont font, int pixels, bool bold)
{
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

} // namespace

TLawRateTable::TLawRateTable(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

TLawRateTable::~TLawRateTable() = default;

void TLawRateTable::SetForm(const LawPageForms::TRateTableForm& newForm)
{
    form = std::make_unique<LawPageForms::TRateTableForm>(newForm);
    const LawPageForms::TRateTableForm& f = *form;
    setAccessibleName(Q(f.Title));
    // What the eye reads off the table, a level a line.
    QStringList rows;
    for (const auto& row : f.Rows)
        rows << Q(f.LevelHeading + row.Level + "：" + f.AboveHeading + row.Above + "，" +
                  f.UpToHeading + row.UpTo + "，" + f.RateHeading + row.Rate + "，" +
                  f.DeductHeading + row.Deduct);
    setAccessibleDescription(rows.join(u'\n'));
    update();
}

void TLawRateTable::paintEvent(QPaintEvent* /*event*/)
{
    if (!form || form->Rows.empty())
        return;
    const LawPageForms::TRateTableForm& f = *form;
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    const int w = width() - 1;
    const int h = height() - 1;
    std::array<int, 6> x{};
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = qRound(ColumnEdges[i] * w);
    const int titleBottom = qRound(h * 0.125);
    const int headMiddle = titleBottom + qRound(h * 0.0875);
    const int headBottom = headMiddle + qRound(h * 0.0875);
    const int rows = static_cast<int>(f.Rows.size());
    auto rowTop = [&](int row) { return headBottom + (h - headBottom) * row / rows; };

    p.fillRect(QRect(0, 0, w + 1, titleBottom), TitleFill);
    p.fillRect(QRect(0, titleBottom, w + 1, headBottom - titleBottom), HeadFill);
    for (int row = 0; row < rows; ++row)
        p.fillRect(QRect(0, rowTop(row), w + 1, rowTop(row + 1) - rowTop(row)),
                   RowFill[static_cast<std::size_t>(row % 2)]);

    p.setPen(Grid);
    p.drawRect(0, 0, w, h);
    p.drawLine(0, titleBottom, w, titleBottom);
    p.drawLine(x[1], headMiddle, x[3], headMiddle);
    for (int row = 0; row < rows; ++row)
        p.drawLine(0, rowTop(row), w, rowTop(row));
    for (std::size_t i = 1; i < 5; ++i)
        p.drawLine(x[i], i == 2 ? headMiddle : titleBottom, x[i], h);

    auto cell = [&](std::size_t first, std::size_t last, int top, int bottom) {
        return QRectF(x[first] + 1, top + 1, x[last] - x[first] - 1, bottom - top - 1);
    };
    const int bodyPixels = std::clamp((rowTop(1) - rowTop(0)) * 3 / 4, 9, 13);
    p.setFont(Sized(font(), std::min(bodyPixels + 2, 15), true));
    const QRectF title(0, 0, w + 1, titleBottom);
    p.setPen(TitleShadow);
    p.drawText(title.translated(1, 1), Qt::AlignCenter, Q(f.Title));
    p.setPen(Qt::white);
    p.drawText(title, Qt::AlignCenter, Q(f.Title));

    p.setFont(Sized(font(), bodyPixels, true));
    p.setPen(HeadInk);
    p.drawText(cell(0, 1, titleBottom, headBottom), Qt::AlignCenter, Q(f.LevelHeading));
    p.drawText(cell(1, 3, titleBottom, headMiddle), Qt::AlignCenter, Q(f.AmountHeading));
    p.drawText(cell(1, 2, headMiddle, headBottom), Qt::AlignCenter, Q(f.AboveHeading));
    p.drawText(cell(2, 3, headMiddle, headBottom), Qt::AlignCenter, Q(f.UpToHeading));
    p.drawText(cell(3, 4, titleBottom, headBottom), Qt::AlignCenter, Q(f.RateHeading));
    p.drawText(cell(4, 5, titleBottom, headBottom), Qt::AlignCenter, Q(f.DeductHeading));

    // Amounts and rates are right-aligned so that their digits line up, each
    // column of them centred under its heading.
    const QFont bodyFont = Sized(font(), bodyPixels, false);
    p.setFont(bodyFont);
    const QFontMetricsF metrics(bodyFont);
    auto text = [&](std::size_t column, int row) {
        const auto& r = f.Rows[static_cast<std::size_t>(row)];
        switch (column) {
        case 1:
            return Q(r.Above);
        case 2:
            return Q(r.UpTo);
        case 3:
            return Q(r.Rate);
        default:
            return Q(r.Deduct);
        }
    };
    std::array<qreal, 5> pad{};
    for (std::size_t column = 1; column < 5; ++column) {
        qreal widest = 0;
        for (int row = 0; row < rows; ++row)
            widest = std::max(widest, metrics.horizontalAdvance(text(column, row)));
        pad[column] = std::max<qreal>(2, std::floor((x[column + 1] - x[column] - widest) / 2));
    }
    for (int row = 0; row < rows; ++row) {
        const int top = rowTop(row);
        const int bottom = rowTop(row + 1);
        p.setPen(Ink);
        p.drawText(cell(0, 1, top, bottom), Qt::AlignCenter,
                   Q(f.Rows[static_cast<std::size_t>(row)].Level));
        for (std::size_t column = 1; column < 5; ++column) {
            const bool unbounded = column == 2 && row == rows - 1;
            p.setPen(unbounded ? NoBound : Ink);
            const QRectF box = cell(column, column + 1, top, bottom);
            if (unbounded)
                p.drawText(box, Qt::AlignCenter, text(column, row));
            else
                p.drawText(box.adjusted(0, 0, -pad[column], 0), Qt::AlignRight | Qt::AlignVCenter,
                           text(column, row));
        }
    }
}
