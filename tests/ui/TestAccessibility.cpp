// What a screen reader learns from the pages and the main window, read through
// QAccessible as an assistive technology reads it, and the keyboard-only way
// through the window.

#include "UFrmLawBonus.h"
#include "UFrmMain.h"
#include "UFrmReconciliation.h"
#include "UFrmSalary.h"
#include "UFrmWithholding.h"
#include "UFrmYearAward.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

std::unique_ptr<QWidget> MakePage(bool yearAward)
{
    std::unique_ptr<QWidget> page;
    if (yearAward)
        page = std::make_unique<TFrmYearAward>();
    else
        page = std::make_unique<TFrmSalary>();
    page->resize(910, 569);
    return page;
}

QString Announced(QWidget* w, QAccessible::Text what)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->text(what) : QStringLiteral("(no interface)");
}

} // namespace

// Each box is announced by the caption beside it, which is also reported as its
// label; the copy buttons say what they copy.
TEST(Accessibility, BoxesAreNamedAfterTheirCaptions)
{
    struct Case
    {
        bool yearAward;
        const char* control;
        const char* caption; // nullptr: a name of its own
        const char* name;
    };
    const Case cases[] = {
        {false, "TxtIncome", "StaticText20", "税前收入金额"},
        {false, "TxtGolds", "StaticText5", "社保及公积金"},
        {false, "TxtTax", "lblTaxNew", "应纳税额"},
        {false, "TxtIncomeAfterTax", "lblIncomeAfterTaxNew", "税后收入"},
        {false, "BtnCopyTax", nullptr, "复制应纳税额"},
        {false, "BtnCopyIncome", nullptr, "复制税后收入"},
        {false, "TxtQQ", nullptr, "客服QQ号码"},
        {false, "BtnCopyQQ", nullptr, "复制客服QQ号码"},
        {true, "TxtYearAward", "StaticText20", "年终奖金"},
        {true, "TxtIncome", "StaticText5", "当月工资"},
        {true, "TxtGolds", "StaticText7", "当月社保及公积金"},
        {true, "TxtTax", "lblTaxNew", "应纳税额"},
        {true, "TxtIncomeAfterTax", "lblIncomeAfterTaxNew", "税后收入"},
        {true, "BtnCopyTax", nullptr, "复制应纳税额"},
        {true, "BtnCopyIncome", nullptr, "复制税后收入"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.yearAward ? "year award: " : "salary: ") + c.control);
        const auto page = MakePage(c.yearAward);
        auto* control = page->findChild<QWidget*>(c.control);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(Announced(control, QAccessible::Name), QString::fromUtf8(c.name));
        if (!c.caption)
            continue;
        auto* caption = page->findChild<QLabel*>(c.caption);
        ASSERT_NE(caption, nullptr);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
        bool labelled = false;
        for (const auto& [other, relation] : iface->relations(QAccessible::Label))
            labelled = labelled || other->object() == caption;
        EXPECT_TRUE(labelled) << "caption not reported as the label";
    }
}

// The pages of the later laws: every entry and result box is named after its
// caption without the colon, the caption being its label; the copy buttons
// say what they copy. (On Linux Qt announces a combo box by its value and
// its label by the relation.)
TEST(Accessibility, LaterLawsBoxesAreNamedAfterTheirCaptions)
{
    struct Case
    {
        std::function<std::unique_ptr<QWidget>()> make;
        std::vector<std::pair<const char*, const char*>> named; // control, name
    };
    const Case cases[] = {
        {[] { return std::make_unique<TFrmWithholding>(); },
         {{"CmbYear", "年度"},
          {"CmbFirstMonth", "任职起始月份"},
          {"TxtIncome", "每月税前收入"},
          {"TxtGolds", "社保及公积金"},
          {"TxtSpecial", "专项附加扣除"},
          {"TxtOther", "其他扣除"},
          {"TxtTaxFree", "免税收入"},
          {"TxtTotalTax", "全年预扣预缴税额合计"},
          {"BtnCopyTotal", "复制全年预扣预缴税额合计"},
          {"BtnCopyTable", "复制逐月计算表"}}},
        {[] { return std::make_unique<TFrmLawBonus>(); },
         {{"TxtYearAward", "年终奖金额"},
          {"DtpPaid", "发放年月"},
          {"TxtYearTaxable", "其他综合所得应纳税所得额"},
          {"TxtTax", "应纳税额"},
          {"TxtIncomeAfterTax", "税后收入"},
          {"TxtSeparateTotal", "单独计税税额合计"},
          {"TxtCombinedTotal", "并入综合所得税额合计"},
          {"BtnCopyTax", "复制应纳税额"},
          {"BtnCopyCombined", "复制并入综合所得税额合计"}}},
        {[] { return std::make_unique<TFrmReconciliation>(); },
         {{"CmbYear", "年度"},
          {"TxtWages", "工资薪金收入"},
          {"TxtLabour", "劳务报酬收入"},
          {"TxtAuthor", "稿酬收入"},
          {"TxtRoyalties", "特许权使用费收入"},
          {"TxtGolds", "专项扣除（社保及公积金）"},
          {"TxtSpecial", "专项附加扣除"},
          {"TxtOther", "其他扣除"},
          {"TxtDonations", "准予扣除的捐赠额"},
          {"TxtWithheld", "已预缴税额"},
          {"TxtTax", "应纳税额"},
          {"TxtBalance", "应补（退）税额"},
          {"BtnCopyBalance", "复制应补（退）税额"}}},
    };
    for (const Case& c : cases) {
        const auto page = c.make();
        SCOPED_TRACE(page->metaObject()->className());
        for (const auto& [control, name] : c.named) {
            auto* w = page->findChild<QWidget*>(control);
            ASSERT_NE(w, nullptr) << control;
            EXPECT_EQ(w->accessibleName(), QString::fromUtf8(name)) << control;
            if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPushButton*>(w)) {
                EXPECT_EQ(Announced(w, QAccessible::Name), QString::fromUtf8(name)) << control;
            }
        }
        // Every caption that labels a box gives it its name.
        for (const QLabel* caption : page->findChildren<QLabel*>()) {
            if (!caption->buddy())
                continue;
            QString text = caption->text().trimmed();
            text.chop(1);
            EXPECT_EQ(caption->buddy()->accessibleName(), text)
                << caption->objectName().toStdString();
        }
    }
}

// A refused entry's message is read out with the box that receives the focus,
// as its description, and the label itself carries it as its name; the next
// good calculation takes both back.
TEST(Accessibility, MessagesDescribeTheBoxThatTakesTheFocus)
{
    struct Case
    {
        bool yearAward;
        std::vector<std::pair<const char*, const char*>> typed;
        const char* label;
        const char* box;
        const char* message;
    };
    const Case cases[] = {
        {false,
         {{"TxtIncome", "abc"}},
         "TxtMsgSalary",
         "TxtIncome",
         "税前收入金额数据无效，请重新输入。"},
        {false,
         {{"TxtIncome", "5000"}, {"TxtGolds", "-100"}},
         "TxtMsgGolds",
         "TxtGolds",
         "社保及公积金不能小于0元，请重新输入。"},
        {false,
         {{"TxtIncome", "4000"}, {"TxtGolds", "500"}},
         "TxtMsgSalary",
         "TxtIncome",
         "应纳税所得额小于或等于起征点，不必纳税。"},
        {true, {}, "TxtMsgYA", "TxtYearAward", "年终奖金收入金额数据无效，请重新输入。"},
        {true,
         {{"TxtYearAward", "24000"}, {"TxtIncome", "x"}},
         "TxtMsgSalary",
         "TxtIncome",
         "当月工资收入金额数据无效，请重新输入。"},
        {true,
         {{"TxtYearAward", "24000"}, {"TxtIncome", "8000"}, {"TxtGolds", "1e400"}},
         "TxtMsgGolds",
         "TxtGolds",
         "社保及公积金数据无效，请重新输入。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const auto page = MakePage(c.yearAward);
        page->show();
        page->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
        for (const auto& [box, text] : c.typed)
            page->findChild<QLineEdit*>(box)->setText(QString::fromUtf8(text));
        auto* label = page->findChild<QLabel*>(c.label);
        auto* box = page->findChild<QLineEdit*>(c.box);
        ASSERT_NE(label, nullptr);
        ASSERT_NE(box, nullptr);
        const QString message = QString::fromUtf8(c.message);

        QTest::mouseClick(page->findChild<QPushButton*>("BtnCalc"), Qt::LeftButton);
        EXPECT_EQ(QApplication::focusWidget(), box);
        EXPECT_EQ(Announced(box, QAccessible::Description), message);
        EXPECT_EQ(Announced(label, QAccessible::Name), message);

        if (c.yearAward)
            page->findChild<QLineEdit*>("TxtYearAward")->setText("24000");
        page->findChild<QLineEdit*>("TxtIncome")->setText("8000");
        page->findChild<QLineEdit*>("TxtGolds")->setText("1000");
        QTest::mouseClick(page->findChild<QPushButton*>("BtnCalc"), Qt::LeftButton);
        EXPECT_EQ(Announced(box, QAccessible::Description), "");
        EXPECT_EQ(Announced(label, QAccessible::Name), "");
    }
}

// Without a mouse: the menus open by their access keys and switch the pages,
// and the keyboard then reaches the boxes and calculates.
TEST(Accessibility, WindowWorksByKeyboardAlone)
{
    TFrmMain window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    QStringList keys;
    for (QAction* menu : window.menuBar()->actions())
        if (menu->isVisible())
            keys << QKeySequence::mnemonic(menu->text()).toString();
    EXPECT_EQ(keys, (QStringList{"Alt+F", "Alt+C", "Alt+T", "Alt+H"}));

    const auto choose = [&window](int entry) {
        QTest::keyClick(&window, Qt::Key_C, Qt::AltModifier);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->title(), "计算器(&C)");
        for (int i = 0; i < entry; ++i)
            QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    };

    choose(1);
    EXPECT_EQ(window.CurrentFrameName(), "TFrmYearAward");
    QWidget* page = window.CurrentFrame();
    ASSERT_NE(page, nullptr);
    const auto typeHere = [](const char* expectedBox, const QString& text) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(focus->objectName(), expectedBox);
        QTest::keyClicks(focus, text);
    };
    QTest::keyClick(&window, Qt::Key_Tab);
    typeHere("TxtYearAward", "24000");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    typeHere("TxtIncome", "8000");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(page->findChild<QLineEdit*>("TxtTax")->text(), "2295");

    choose(0);
    EXPECT_EQ(window.CurrentFrameName(), "TFrmSalary");
    QTest::keyClick(&window, Qt::Key_Tab);
    typeHere("TxtIncome", "8000");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(window.CurrentFrame()->findChild<QLineEdit*>("TxtTax")->text(), "345");
}
