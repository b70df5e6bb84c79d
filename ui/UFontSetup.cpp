#include "UFontSetup.h"

#include <QString>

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

QString TFontSetup::SimplifiedChineseFamily()
{
#ifdef LEVORA_HAVE_FONTCONFIG
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=zh-cn"));
    if (pattern == nullptr)
        return {};
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr)
        return {};
    // A system without a Chinese font still answers with some face.
    QString family;
    FcChar8* name = nullptr;
    FcLangSet* languages = nullptr;
    if (FcPatternGetLangSet(match, FC_LANG, 0, &languages) == FcResultMatch &&
        FcLangSetHasLang(languages, reinterpret_cast<const FcChar8*>("zh-cn")) == FcLangEqual &&
        FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch)
        family = QString::fromUtf8(reinterpret_cast<const char*>(name));
    FcPatternDestroy(match);
    return family;
#elif defined(_WIN32)
    return QStringLiteral("Microsoft YaHei");
#else
    return {};
#endif
}
