#pragma once

class QString;

// How the program's Chinese is drawn. Bold text is drawn by emboldening the
// regular face, as Windows drew the program's bold Chinese labels from a font
// without a bold face. A Chinese font's bold face is a second file as large as
// the first: loading it for a dozen bold labels cost a tenth of the program's
// memory at start-up.
class TFontSetup
{
public:
    // Hides the faces from medium weight up from fontconfig, so that Qt emboldens
    // the regular face. Call before the first font is used (before QApplication
    // is built). Does nothing without fontconfig or when the rule cannot be
    // applied.
    static void EmboldenRegularFaces();

    // The face that draws Simplified Chinese where the user's language is
    // Chinese: fontconfig's sans-serif for zh-cn. Han characters are shared
    // with Japanese, and elsewhere fontconfig picks the Japanese face of a CJK
    // font for them, with other forms of many characters. Empty where none is
    // known.
    static QString SimplifiedChineseFamily();
};
