#pragma once

// What the calculator pages share: their look, and how they pass texts to and
// from the engine.

#include "UDisplayForms.h"

#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>

class QFrame;
class QLabel;
class QLineEdit;
class QStatusBar;
class QString;
class QWidget;

namespace PageLook {

// The decimal separator of the user's locale, by which amounts are read and shown.
std::string DecimalSeparator();

// An engine text (UTF-8) for a control.
QString Text(const std::string& text);

// The white body with its raised edge, and the status bar's standing notice.
void SetUp(QFrame* body, QStatusBar* statusBar);

// The amount input boxes' larger font: 16 pixels.
void SetLargeFont(QLineEdit* edit);

// The system's 3-D dark shadow colour for a note.
void SetShadowText(QLabel* label);

// A label that keeps its left edge and grows to the right with its text.
void SetGrowingText(QLabel* label, const QString& text);

// A screen reader names the box after the caption that the eye reads beside it:
// the caption's text without its closing colon and blanks. The caption becomes
// the box's buddy, so it is also reported as the box's label.
void NameAfterCaption(QLabel* caption, QWidget* box);

// The control that a page lists for a name of the engine's (a shown figure, an
// input box); std::logic_error when the page lists none.
template <class TName, class TControl>
TControl ControlFor(std::initializer_list<std::pair<TName, TControl>> controls, TName name)
{
    for (const auto& [listed, control] : controls)
        if (listed == name)
            return control;
    throw std::logic_error("the page has no control for this figure or box");
}

// A result box's text, of which the beginning shows however long it is.
void ShowValue(QLineEdit* box, const QString& text);

// Writes a result into a page: each text into the control that control() gives
// for its figure. Value labels grow with their text; a result box shows the
// beginning of its text, however long. Throws std::logic_error for a control
// that is neither.
void ShowValues(const TShownTexts& texts, const std::function<QWidget*(TShownField)>& control);

// A refused entry: the message beside its box, and the box focused with its
// whole text selected.
void ShowFailure(QLabel* label, QLineEdit* box, const QString& message);

// A message about an input box. Beside the label's own change of name, a new
// message raises an alert, and the box describes the problem for as long as it
// stands, so that it is read out when the focus arrives there.
void SetMessage(QLabel* label, QWidget* box, const QString& text);

} // namespace PageLook
