#pragma once

// Bold text is drawn by emboldening the regular face, as Windows drew the
// program's bold Chinese labels from a font without a bold face. A Chinese
// font's bold face is a second file as large as the first: loading it for a
// dozen bold labels cost a tenth of the program's memory at start-up.
class TFontSetup
{
public:
    // Hides the faces from medium weight up from fontconfig, so that Qt emboldens
    // the regular face. Call before the first font is used (before QApplication
    // is built). Does nothing without fontconfig or when the rule cannot be
    // applied.
    static void EmboldenRegularFaces();
};
