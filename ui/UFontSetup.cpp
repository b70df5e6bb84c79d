#include "UFontSetup.h"

#ifdef LEVORA_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

void TFontSetup::EmboldenRegularFaces()
{
#ifdef LEVORA_HAVE_FONTCONFIG
    // Every weight from medium up: with a medium or black face left, a bold
    // request would settle on that instead of emboldening.
    static constexpr char Rule[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <selectfont>
    <rejectfont>
      <pattern><patelt name="weight"><const>medium</const></patelt></pattern>
      <pattern><patelt name="weight"><const>demibold</const></patelt></pattern>
      <pattern><patelt name="weight"><const>bold</const></patelt></pattern>
      <pattern><patelt name="weight"><const>extrabold</const></patelt></pattern>
      <pattern><patelt name="weight"><const>black</const></patelt></pattern>
    </rejectfont>
  </selectfont>
</fontconfig>
)";
    // The system's configuration, then the rule, then the fonts: a rule that
    // rejects fonts acts only on the fonts added after it.
    FcConfig* config = FcInitLoadConfig();
    if (config == nullptr)
        return;
    if (FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(Rule), FcFalse) &&
        FcConfigBuildFonts(config))
        FcConfigSetCurrent(config); // takes a reference of its own
    FcConfigDestroy(config);
#endif
}
