// Chinese is drawn in the Simplified Chinese forms of its characters whatever
// the user's language: run under a Japanese and an English fontconfig
// language (FC_LANG), where a CJK font's Japanese face is the default for Han
// characters. What each control draws is read off the glyphs Qt lays out.

#include "UFrmMain.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

#include <QAbstractButton>
#include <QAction>
#include <QGlyphRun>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRawFont>
#include <QSet>
#include <QTableWidget>
#include <QTest>
#include <QTextLayout>

namespace {

// What fontconfig draws sans-serif Chinese with for a user of that language.
QString FaceFor(const char* language)
{
    const QByteArray name = QByteArray("sans-serif:lang=") + language;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name.constData()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    QString family;
    FcChar8* found = nullptr;
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &found) == FcResultMatch)
        family = QString::fromUtf8(reinterpret_cast<const char*>(found));
    if (match)
        FcPatternDestroy(match);
    return family;
}

// The faces that draw the Han characters of a text in a font.
QSet<QString> FacesDrawingHan(const QString& text, const QFont& font)
{
    QString han;
    for (const QChar c : text)
        if (c.script() == QChar::Script_Han)
            han += c;
    QSet<QString> faces;
    if (han.isEmpty())
        return faces;
    QTextLayout layout(han, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    for (const QGlyphRun& run : layout.glyphRuns())
        faces.insert(run.rawFont().familyName());
    return faces;
}

// Every text a control of the window shows, with the font it is drawn in.
std::vector<std::pair<QString, QFont>> Texts(QWidget* window)
{
    std::vector<std::pair<QString, QFont>> texts;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (auto* label = qobject_cast<QLabel*>(w))
            texts.emplace_back(label->text(), label->font());
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            texts.emplace_back(button->text(), button->font());
        else if (auto* group = qobject_cast<QGroupBox*>(w))
            texts.emplace_back(group->title(), group->font());
        else if (auto* table = qobject_cast<QTableWidget*>(w))
            for (int c = 0; c < table->columnCount(); ++c)
                texts.emplace_back(table->horizontalHeaderItem(c)->text(),
                                   table->horizontalHeader()->font());
        else if (auto* menu = qobject_cast<QMenu*>(w))
            for (const QAction* action : menu->actions())
                texts.emplace_back(action->text(), menu->font());
    }
    return texts;
}

} // namespace

TEST(ChineseFace, EveryPageDrawsTheSimplifiedChineseFace)
{
    const QString simplified = FaceFor("zh-cn");
    ASSERT_FALSE(simplified.isEmpty()) << "no font for Simplified Chinese";
    TFrmMain window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (const char* choice :
         {"ToolButton1", "ToolButton2", "MWithholding", "MLawBonus", "MReconciliation"}) {
        SCOPED_TRACE(choice);
        window.findChild<QAction*>(choice)->trigger();
        int checked = 0;
        for (const auto& [text, font] : Texts(&window)) {
            const QSet<QString> faces = FacesDrawingHan(text, font);
            if (faces.isEmpty())
                continue;
            QStringList names = faces.values();
            names.sort();
            EXPECT_EQ(names.join(", ").toStdString(), simplified.toStdString())
                << text.toStdString();
            ++checked;
        }
        EXPECT_GT(checked, 20);
    }
}
