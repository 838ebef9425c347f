/*
 * Holds the interface texts in all supported languages and decides which language to show. The
 * texts start as a constant table that is checked while the program is being built; the
 * Translations constructor then copies it into arrays indexed by key and language, so a lookup
 * needs no search. Separately, chooseLanguage turns what the platform reports about the locale
 * into a language code, and verifyTextLang turns that code into a Language, falling back to
 * English. A caller joins the two paths by passing the chosen Language to text(). Enum values
 * serve as array indexes throughout, so the enums, the code list and the table have to change
 * together.
 */
#include "shell/translations.h"

#include <algorithm>

#include "shell/buildsettings.h"

namespace quindle::shell {
namespace {

// One translation tagged with its language. The tag, not the position in the row, decides where
// the constructor stores it, so the languages of a row may be listed in any order.
struct Text {
  Language language;
  // A view of a string literal, which lives as long as the program, so the constant table can
  // refer to it without owning a copy.
  std::string_view text;
};

// One row of the table: a key, its English key string and the translations. A row that leaves out
// endsInCreditsAddress gets false, so only the row that sets it has an address added.
struct Entry {
  // Must equal the row's position in kEntries, counted from 0; wellFormed compares the two.
  TextKey key;
  // Becomes what key() returns, while the kEn text below becomes what text() returns for English.
  // The two agree in every row now, but nothing compares them, so a change of English wording has
  // to be made in both places to keep them equal.
  std::string_view english;
  // The array has room for exactly one text per language. One too many does not compile; one too
  // few leaves a last element with an empty text, which wellFormed rejects.
  std::array<Text, kLanguageCount> texts;
  // The full-credits line ends in the credits address, which lives with the other settings.
  bool endsInCreditsAddress = false;
};

using enum Language;

// French puts a no-break space before a colon or question mark.
constexpr std::array<Entry, kTextKeyCount> kEntries = {{
    {TextKey::kEnjoying,
     "Enjoying Orvanne Puzzles?",
     {{{kEn, "Enjoying Orvanne Puzzles?"},
       {kFr, "Vous aimez Orvanne Puzzles\u00A0?"},
       {kIt, "Ti piace Orvanne Puzzles?"},
       {kDe, "Gefällt Ihnen Orvanne Puzzles?"},
       {kEs, "¿Te gusta Orvanne Puzzles?"},
       {kPt, "Está gostando do Orvanne Puzzles?"},
       {kZhHans, "喜欢 Orvanne Puzzles 吗？"},
       {kZhHant, "喜歡 Orvanne Puzzles 嗎？"},
       {kJa, "Orvanne Puzzles を楽しんでいますか？"},
       {kKo, "Orvanne Puzzles가 마음에 드시나요?"},
       {kSv, "Gillar du Orvanne Puzzles?"},
       {kDa, "Kan du lide Orvanne Puzzles?"},
       {kNl, "Vind je Orvanne Puzzles leuk?"},
       {kNb, "Liker du Orvanne Puzzles?"},
       {kFi, "Pidätkö Orvanne Puzzles -sovelluksesta?"},
       {kRu, "Вам нравится Orvanne Puzzles?"},
       {kAr, "هل يعجبك تطبيق Orvanne Puzzles؟"}}}},
    {TextKey::kPleaseSupport,
     "Please support us and encourage continued updates by rating it on the app store",
     {{{kEn, "Please support us and encourage continued updates by rating it on the app store"},
       {kFr,
        "Soutenez-nous et encouragez les prochaines mises à jour en notant l’application sur "
        "la boutique d’applications"},
       {kIt,
        "Sostienici e incoraggiaci a continuare con gli aggiornamenti valutando l’app nello store"},
       {kDe,
        "Bitte unterstützen Sie uns und ermutigen Sie uns zu weiteren Updates, indem Sie die App "
        "im App-Store bewerten"},
       {kEs,
        "Apóyanos valorando la app en la tienda de aplicaciones y anímanos a seguir "
        "actualizándola"},
       {kPt, "Apoie-nos e incentive novas atualizações avaliando o aplicativo na loja de apps"},
       {kZhHans, "请在应用商店为我们评分，支持我们并鼓励我们继续更新"},
       {kZhHant, "請在應用程式商店為我們評分，支持我們並鼓勵我們繼續更新"},
       {kJa, "よろしければアプリストアで評価をお願いします。今後のアップデートの励みになります"},
       {kKo, "앱 스토어에서 평가를 남겨 저희를 응원해 주세요. 꾸준한 업데이트에 큰 힘이 됩니다"},
       {kSv, "Stöd oss och uppmuntra fler uppdateringar genom att betygsätta appen i appbutiken"},
       {kDa, "Støt os og opmuntr til flere opdateringer ved at bedømme appen i app-butikken"},
       {kNl, "Steun ons en moedig nieuwe updates aan door de app te beoordelen in de appstore"},
       {kNb,
        "Støtt oss og oppmuntre til flere oppdateringer ved å gi appen en vurdering i "
        "appbutikken"},
       {kFi, "Tue meitä ja kannusta uusiin päivityksiin arvioimalla sovellus sovelluskaupassa"},
       {kRu,
        "Поддержите нас и помогите нам выпускать новые обновления — оцените приложение в "
        "магазине приложений"},
       {kAr, "ادعمنا وشجّعنا على مواصلة التحديثات بتقييم التطبيق في متجر التطبيقات"}}}},
    {TextKey::kRateThisApp,
     "Rate This App",
     {{{kEn, "Rate This App"},
       {kFr, "Noter l’application"},
       {kIt, "Valuta l’app"},
       {kDe, "App bewerten"},
       {kEs, "Valorar la app"},
       {kPt, "Avaliar o aplicativo"},
       {kZhHans, "为此应用评分"},
       {kZhHant, "為此應用程式評分"},
       {kJa, "このアプリを評価する"},
       {kKo, "앱 평가하기"},
       {kSv, "Betygsätt appen"},
       {kDa, "Bedøm appen"},
       {kNl, "Beoordeel de app"},
       {kNb, "Vurder appen"},
       {kFi, "Arvioi sovellus"},
       {kRu, "Оценить приложение"},
       {kAr, "قيّم التطبيق"}}}},
    {TextKey::kRemindMeLater,
     "Remind Me Later",
     {{{kEn, "Remind Me Later"},
       {kFr, "Me le rappeler plus tard"},
       {kIt, "Ricordamelo più tardi"},
       {kDe, "Später erinnern"},
       {kEs, "Recordármelo más tarde"},
       {kPt, "Lembrar mais tarde"},
       {kZhHans, "稍后提醒我"},
       {kZhHant, "稍後提醒我"},
       {kJa, "あとで通知する"},
       {kKo, "나중에 다시 알림"},
       {kSv, "Påminn mig senare"},
       {kDa, "Mind mig om det senere"},
       {kNl, "Herinner me later"},
       {kNb, "Minn meg på det senere"},
       {kFi, "Muistuta myöhemmin"},
       {kRu, "Напомнить позже"},
       {kAr, "ذكّرني لاحقًا"}}}},
    {TextKey::kNoThanks,
     "No, Thanks",
     {{{kEn, "No, Thanks"},
       {kFr, "Non merci"},
       {kIt, "No, grazie"},
       {kDe, "Nein, danke"},
       {kEs, "No, gracias"},
       {kPt, "Não, obrigado"},
       {kZhHans, "不了，谢谢"},
       {kZhHant, "不了，謝謝"},
       {kJa, "いいえ、結構です"},
       {kKo, "아니요, 괜찮습니다"},
       {kSv, "Nej tack"},
       {kDa, "Nej tak"},
       {kNl, "Nee, bedankt"},
       {kNb, "Nei takk"},
       {kFi, "Ei kiitos"},
       {kRu, "Нет, спасибо"},
       {kAr, "لا، شكرًا"}}}},
    {TextKey::kParents,
     "Parents",
     {{{kEn, "Parents"},
       {kFr, "Parents"},
       {kIt, "Genitori"},
       {kDe, "Eltern"},
       {kEs, "Padres"},
       {kPt, "Pais"},
       {kZhHans, "家长"},
       {kZhHant, "家長"},
       {kJa, "保護者の方へ"},
       {kKo, "부모님"},
       {kSv, "Föräldrar"},
       {kDa, "Forældre"},
       {kNl, "Ouders"},
       {kNb, "Foreldre"},
       {kFi, "Vanhemmille"},
       {kRu, "Родителям"},
       {kAr, "للوالدين"}}}},
    {TextKey::kHoldFor3Seconds,
     "Hold for 3 seconds",
     {{{kEn, "Hold for 3 seconds"},
       {kFr, "Maintenez appuyé 3\u00A0secondes"},
       {kIt, "Tieni premuto per 3 secondi"},
       {kDe, "3 Sekunden gedrückt halten"},
       {kEs, "Mantén pulsado 3 segundos"},
       {kPt, "Segure por 3 segundos"},
       {kZhHans, "按住 3 秒"},
       {kZhHant, "按住 3 秒"},
       {kJa, "3秒間長押ししてください"},
       {kKo, "3초간 길게 누르세요"},
       {kSv, "Håll in i 3 sekunder"},
       {kDa, "Hold inde i 3 sekunder"},
       {kNl, "3 seconden ingedrukt houden"},
       {kNb, "Hold inne i 3 sekunder"},
       {kFi, "Pidä painettuna 3 sekuntia"},
       {kRu, "Удерживайте 3 секунды"},
       {kAr, "اضغط مطولًا لمدة 3 ثوانٍ"}}}},
    {TextKey::kHoldToRemoveNotices,
     "Hold to remove notices",
     {{{kEn, "Hold to remove notices"},
       {kFr, "Maintenez appuyé pour retirer les annonces"},
       {kIt, "Tieni premuto per rimuovere gli avvisi"},
       {kDe, "Gedrückt halten, um die Hinweise zu entfernen"},
       {kEs, "Mantén pulsado para quitar los avisos"},
       {kPt, "Mantenha pressionado para remover os avisos"},
       {kZhHans, "按住以移除通知"},
       {kZhHant, "按住以移除通知"},
       {kJa, "長押しでお知らせを消せます"},
       {kKo, "길게 눌러 알림 없애기"},
       {kSv, "Håll in för att ta bort meddelandena"},
       {kDa, "Hold inde for at fjerne meddelelserne"},
       {kNl, "Ingedrukt houden om meldingen te verwijderen"},
       {kNb, "Hold inne for å fjerne meldingene"},
       {kFi, "Poista ilmoitukset pitämällä painettuna"},
       {kRu, "Удерживайте, чтобы убрать объявления"},
       {kAr, "اضغط مطولًا لإزالة الإشعارات"}}}},
    {TextKey::kPuzzle,
     "Puzzle",
     {{{kEn, "Puzzle"},
       {kFr, "Puzzle"},
       {kIt, "Puzzle"},
       {kDe, "Puzzle"},
       {kEs, "Puzle"},
       {kPt, "Quebra-cabeça"},
       {kZhHans, "拼图"},
       {kZhHant, "拼圖"},
       {kJa, "パズル"},
       {kKo, "퍼즐"},
       {kSv, "Pussel"},
       {kDa, "Puslespil"},
       {kNl, "Puzzel"},
       {kNb, "Puslespill"},
       {kFi, "Palapeli"},
       {kRu, "Пазл"},
       {kAr, "الأحجية"}}}},
    {TextKey::kSettings,
     "Settings",
     {{{kEn, "Settings"},
       {kFr, "Réglages"},
       {kIt, "Impostazioni"},
       {kDe, "Einstellungen"},
       {kEs, "Ajustes"},
       {kPt, "Configurações"},
       {kZhHans, "设置"},
       {kZhHant, "設定"},
       {kJa, "設定"},
       {kKo, "설정"},
       {kSv, "Inställningar"},
       {kDa, "Indstillinger"},
       {kNl, "Instellingen"},
       {kNb, "Innstillinger"},
       {kFi, "Asetukset"},
       {kRu, "Настройки"},
       {kAr, "الإعدادات"}}}},
    {TextKey::kSave,
     "Save",
     {{{kEn, "Save"},
       {kFr, "Enregistrer"},
       {kIt, "Salva"},
       {kDe, "Speichern"},
       {kEs, "Guardar"},
       {kPt, "Salvar"},
       {kZhHans, "保存"},
       {kZhHant, "儲存"},
       {kJa, "保存"},
       {kKo, "저장"},
       {kSv, "Spara"},
       {kDa, "Gem"},
       {kNl, "Opslaan"},
       {kNb, "Lagre"},
       {kFi, "Tallenna"},
       {kRu, "Сохранить"},
       {kAr, "حفظ"}}}},
    {TextKey::kPieces,
     "Pieces",
     {{{kEn, "Pieces"},
       {kFr, "Pièces"},
       {kIt, "Pezzi"},
       {kDe, "Teile"},
       {kEs, "Piezas"},
       {kPt, "Peças"},
       {kZhHans, "片数"},
       {kZhHant, "片數"},
       {kJa, "ピース"},
       {kKo, "조각"},
       {kSv, "Bitar"},
       {kDa, "Brikker"},
       {kNl, "Stukjes"},
       {kNb, "Brikker"},
       {kFi, "Palat"},
       {kRu, "Детали"},
       {kAr, "القطع"}}}},
    {TextKey::kBackground,
     "Background:",
     {{{kEn, "Background:"},
       {kFr, "Fond\u00A0:"},
       {kIt, "Sfondo:"},
       {kDe, "Hintergrund:"},
       {kEs, "Fondo:"},
       {kPt, "Fundo:"},
       {kZhHans, "背景："},
       {kZhHant, "背景："},
       {kJa, "背景："},
       {kKo, "배경:"},
       {kSv, "Bakgrund:"},
       {kDa, "Baggrund:"},
       {kNl, "Achtergrond:"},
       {kNb, "Bakgrunn:"},
       {kFi, "Tausta:"},
       {kRu, "Фон:"},
       {kAr, "الخلفية:"}}}},
    {TextKey::kOutline,
     "Outline:",
     {{{kEn, "Outline:"},
       {kFr, "Contours\u00A0:"},
       {kIt, "Contorni:"},
       {kDe, "Umrisse:"},
       {kEs, "Contornos:"},
       {kPt, "Contornos:"},
       {kZhHans, "轮廓："},
       {kZhHant, "輪廓："},
       {kJa, "輪郭："},
       {kKo, "윤곽선:"},
       {kSv, "Konturer:"},
       {kDa, "Omrids:"},
       {kNl, "Omtrek:"},
       {kNb, "Omriss:"},
       {kFi, "Ääriviivat:"},
       {kRu, "Контуры:"},
       {kAr, "حدود القطع:"}}}},
    {TextKey::kOn,
     "On",
     {{{kEn, "On"},
       {kFr, "Oui"},
       {kIt, "Sì"},
       {kDe, "An"},
       {kEs, "Sí"},
       {kPt, "Sim"},
       {kZhHans, "开"},
       {kZhHant, "開"},
       {kJa, "オン"},
       {kKo, "켜짐"},
       {kSv, "På"},
       {kDa, "Til"},
       {kNl, "Aan"},
       {kNb, "På"},
       {kFi, "Päällä"},
       {kRu, "Вкл."},
       {kAr, "تشغيل"}}}},
    {TextKey::kOff,
     "Off",
     {{{kEn, "Off"},
       {kFr, "Non"},
       {kIt, "No"},
       {kDe, "Aus"},
       {kEs, "No"},
       {kPt, "Não"},
       {kZhHans, "关"},
       {kZhHant, "關"},
       {kJa, "オフ"},
       {kKo, "꺼짐"},
       {kSv, "Av"},
       {kDa, "Fra"},
       {kNl, "Uit"},
       {kNb, "Av"},
       {kFi, "Pois"},
       {kRu, "Выкл."},
       {kAr, "إيقاف"}}}},
    {TextKey::kMoreApps,
     "More apps from Merrow Falkrey",
     {{{kEn, "More apps from Merrow Falkrey"},
       {kFr, "D’autres applications de Merrow Falkrey"},
       {kIt, "Altre app di Merrow Falkrey"},
       {kDe, "Weitere Apps von Merrow Falkrey"},
       {kEs, "Más apps de Merrow Falkrey"},
       {kPt, "Mais aplicativos de Merrow Falkrey"},
       {kZhHans, "Merrow Falkrey 的更多应用"},
       {kZhHant, "Merrow Falkrey 的更多應用程式"},
       {kJa, "Merrow Falkrey のほかのアプリ"},
       {kKo, "Merrow Falkrey의 다른 앱"},
       {kSv, "Fler appar från Merrow Falkrey"},
       {kDa, "Flere apps fra Merrow Falkrey"},
       {kNl, "Meer apps van Merrow Falkrey"},
       {kNb, "Flere apper fra Merrow Falkrey"},
       {kFi, "Lisää Merrow Falkreyn sovelluksia"},
       {kRu, "Другие приложения Merrow Falkrey"},
       {kAr, "المزيد من تطبيقات Merrow Falkrey"}}}},
    {TextKey::kMoreArt,
     "More art from Ilvy Brannoc",
     {{{kEn, "More art from Ilvy Brannoc"},
       {kFr, "D’autres illustrations d’Ilvy Brannoc"},
       {kIt, "Altre illustrazioni di Ilvy Brannoc"},
       {kDe, "Weitere Bilder von Ilvy Brannoc"},
       {kEs, "Más ilustraciones de Ilvy Brannoc"},
       {kPt, "Mais ilustrações de Ilvy Brannoc"},
       {kZhHans, "Ilvy Brannoc 的更多画作"},
       {kZhHant, "Ilvy Brannoc 的更多畫作"},
       {kJa, "Ilvy Brannoc のほかの作品"},
       {kKo, "Ilvy Brannoc의 다른 작품"},
       {kSv, "Mer konst av Ilvy Brannoc"},
       {kDa, "Mere kunst af Ilvy Brannoc"},
       {kNl, "Meer kunst van Ilvy Brannoc"},
       {kNb, "Mer kunst av Ilvy Brannoc"},
       {kFi, "Lisää Ilvy Brannocin taidetta"},
       {kRu, "Другие работы Ilvy Brannoc"},
       {kAr, "المزيد من رسومات Ilvy Brannoc"}}}},
    {TextKey::kPleaseRate,
     "Please Rate this App",
     {{{kEn, "Please Rate this App"},
       {kFr, "Merci de noter cette application"},
       {kIt, "Per favore, valuta questa app"},
       {kDe, "Bitte bewerten Sie diese App"},
       {kEs, "Por favor, valora esta app"},
       {kPt, "Por favor, avalie este aplicativo"},
       {kZhHans, "请为此应用评分"},
       {kZhHant, "請為此應用程式評分"},
       {kJa, "このアプリの評価をお願いします"},
       {kKo, "이 앱을 평가해 주세요"},
       {kSv, "Betygsätt gärna appen"},
       {kDa, "Bedøm gerne appen"},
       {kNl, "Geef deze app een beoordeling"},
       {kNb, "Gi gjerne appen en vurdering"},
       {kFi, "Arvioithan sovelluksen"},
       {kRu, "Пожалуйста, оцените приложение"},
       {kAr, "يرجى تقييم التطبيق"}}}},
    {TextKey::kVisitWebsite,
     "Visit our website for support or suggestions",
     {{{kEn, "Visit our website for support or suggestions"},
       {kFr, "Visitez notre site\u00A0: aide et suggestions"},
       {kIt, "Visita il nostro sito per aiuto o suggerimenti"},
       {kDe, "Hilfe und Vorschläge auf unserer Website"},
       {kEs, "Visita nuestra web para ayuda o sugerencias"},
       {kPt, "Visite nosso site para suporte ou sugestões"},
       {kZhHans, "访问我们的网站，获取支持或提出建议"},
       {kZhHant, "造訪我們的網站，取得支援或提供建議"},
       {kJa, "サポートやご意見・ご要望はウェブサイトへ"},
       {kKo, "문의나 제안은 웹사이트를 방문해 주세요"},
       {kSv, "Besök vår webbplats för support eller förslag"},
       {kDa, "Besøg vores hjemmeside for hjælp og forslag"},
       {kNl, "Bezoek onze website voor hulp of suggesties"},
       {kNb, "Besøk nettstedet vårt for hjelp eller forslag"},
       {kFi, "Tukea tai ehdotuksia? Käy verkkosivuillamme"},
       {kRu, "Посетите наш сайт для помощи и пожеланий"},
       {kAr, "زوروا موقعنا للدعم أو الاقتراحات"}}}},
    {TextKey::kProducedBy,
     "Produced by Merrow Falkrey",
     {{{kEn, "Produced by Merrow Falkrey"},
       {kFr, "Produit par Merrow Falkrey"},
       {kIt, "Prodotto da Merrow Falkrey"},
       {kDe, "Produziert von Merrow Falkrey"},
       {kEs, "Producido por Merrow Falkrey"},
       {kPt, "Produzido por Merrow Falkrey"},
       {kZhHans, "出品：Merrow Falkrey"},
       {kZhHant, "出品：Merrow Falkrey"},
       {kJa, "制作：Merrow Falkrey"},
       {kKo, "제작: Merrow Falkrey"},
       {kSv, "Producerad av Merrow Falkrey"},
       {kDa, "Produceret af Merrow Falkrey"},
       {kNl, "Geproduceerd door Merrow Falkrey"},
       {kNb, "Produsert av Merrow Falkrey"},
       {kFi, "Tuottaja: Merrow Falkrey"},
       {kRu, "Продюсер: Merrow Falkrey"},
       {kAr, "إنتاج: Merrow Falkrey"}}}},
    {TextKey::kIllustratedBy,
     "Illustrated by Ilvy Brannoc",
     {{{kEn, "Illustrated by Ilvy Brannoc"},
       {kFr, "Illustré par Ilvy Brannoc"},
       {kIt, "Illustrazioni di Ilvy Brannoc"},
       {kDe, "Illustriert von Ilvy Brannoc"},
       {kEs, "Ilustraciones de Ilvy Brannoc"},
       {kPt, "Ilustrado por Ilvy Brannoc"},
       {kZhHans, "插画：Ilvy Brannoc"},
       {kZhHant, "插畫：Ilvy Brannoc"},
       {kJa, "イラスト：Ilvy Brannoc"},
       {kKo, "일러스트: Ilvy Brannoc"},
       {kSv, "Illustrerad av Ilvy Brannoc"},
       {kDa, "Illustreret af Ilvy Brannoc"},
       {kNl, "Geïllustreerd door Ilvy Brannoc"},
       {kNb, "Illustrert av Ilvy Brannoc"},
       {kFi, "Kuvitus: Ilvy Brannoc"},
       {kRu, "Иллюстрации: Ilvy Brannoc"},
       {kAr, "رسوم توضيحية: Ilvy Brannoc"}}}},
    {TextKey::kFullCredits,
     "Full credits at: ",
     {{{kEn, "Full credits at: "},
       {kFr, "Tous les crédits\u00A0: "},
       {kIt, "Riconoscimenti completi: "},
       {kDe, "Alle Mitwirkenden: "},
       {kEs, "Créditos completos: "},
       {kPt, "Créditos completos: "},
       {kZhHans, "完整制作名单："},
       {kZhHant, "完整製作名單："},
       {kJa, "すべてのクレジット："},
       {kKo, "전체 크레딧: "},
       {kSv, "Alla medverkande: "},
       {kDa, "Alle medvirkende: "},
       {kNl, "Alle credits: "},
       {kNb, "Alle medvirkende: "},
       {kFi, "Kaikki tekijät: "},
       {kRu, "Все участники: "},
       {kAr, "قائمة المساهمين كاملة: "}}},
     true},
}};

// Each entry sits at its key's place and names every language exactly once with a text.
constexpr bool wellFormed() {
  // This loop is evaluated by the compiler through the static_assert below, so it costs nothing at
  // run time.
  for (std::size_t k = 0; k < kEntries.size(); ++k) {
    const Entry& entry = kEntries[k];
    // If the rows for kRateThisApp and kRemindMeLater, places 2 and 3, were swapped, k would be 2
    // while the key's value is 3, and the check would fail. The test for an empty English string
    // also catches a row missing at the end of the table, since the array fills that place with an
    // empty Entry.
    if (static_cast<std::size_t>(entry.key) != k || entry.english.empty()) return false;
    // Fresh for each row, because the same languages come round again in the next one.
    std::array<bool, kLanguageCount> seen{};
    for (const Text& text : entry.texts) {
      const auto l = static_cast<std::size_t>(text.language);
      // Rejecting repeats is enough to prove that no language is missing: a row has kLanguageCount
      // places, so if none repeats, each language has one. With kFr listed twice and kIt left out,
      // the second kFr finds its flag already set and the check fails.
      if (seen[l] || text.text.empty()) return false;
      seen[l] = true;
    }
  }
  return true;
}
// A misplaced row, a repeated language or an empty text stops the build here. A new TextKey
// therefore needs its row, and a new Language needs a text in every row, before the program
// compiles again.
static_assert(wellFormed());

}  // namespace

// Looks a code up by exact match, including case and hyphen: "zh-Hans" and "zh_Hans" are different
// codes here. A code that is not listed gives nullopt, leaving the choice of a fallback to the
// caller.
std::optional<Language> languageFromCode(std::string_view code) {
  const auto* found = std::find(kLanguageCodes.begin(), kLanguageCodes.end(), code);
  // Has to come before the cast: the offset of end() is one past the last code and names no
  // Language.
  if (found == kLanguageCodes.end()) return std::nullopt;
  // The position in kLanguageCodes is taken as the enum value, so the code found at offset 2
  // becomes the Language whose value is 2. Reordering either list without the other would pair
  // codes with the wrong languages.
  return static_cast<Language>(found - kLanguageCodes.begin());
}

// Turns any code into a Language that has texts, so callers need no failure path of their own.
Language verifyTextLang(std::string_view code) {
  // Both regional forms share the one Portuguese text, and are caught here because the lookup
  // below compares whole codes and does not cut off a region.
  if (code == "pt-PT" || code == "pt-BR") return Language::kPt;
  // A code that is not in the list, such as one for an unsupported language, ends up as English.
  return languageFromCode(code).value_or(Language::kEn);
}

// Works in three stages: the platform's region names are rewritten into script codes, a Chinese
// code still without a script takes it from the identifier, and verifyTextLang makes the final
// choice. Platform names are compared exactly, and any name other than "Android" or "iOS" is
// handled as a desktop.
Language chooseLanguage(std::string_view platformName, std::string_view localeIdentifier,
                        std::string_view localeLanguage) {
  // The reported language is the starting point and stays as it is unless a rule below replaces
  // it. It is a view of the argument or of a literal, so nothing is copied.
  std::string_view first = localeLanguage;
  // Here the region stands for the script: "zh_CN" gives Simplified and "zh_TW" Traditional
  // Chinese. Other identifiers, such as "zh_Hant_TW", pass through unchanged and can still be
  // settled by the script step further down.
  if (platformName == "Android") {
    if (localeIdentifier == "zh_CN") first = "zh-Hans";
    if (localeIdentifier == "zh_TW") first = "zh-Hant";
  } else if (platformName != "iOS") {
    // Desktops report language_REGION too, with more Chinese regions and the old Norwegian code.
    for (std::string_view region : {"zh_CN", "zh_SG"}) {
      // The identifier alone decides, and it overrides whatever localeLanguage said: with "zh_SG"
      // the result is "zh-Hans" even if the language came in as plain "zh".
      if (localeIdentifier == region) first = "zh-Hans";
    }
    for (std::string_view region : {"zh_TW", "zh_HK", "zh_MO"}) {
      if (localeIdentifier == region) first = "zh-Hant";
    }
    // Maps the older code "no" to "nb", the one for Bokmål, so that the lookup can reach the kNb
    // texts.
    if (first == "no") first = "nb";
  }
  // Reached on every platform, but only while the code is still bare: a region matched above has
  // already made it "zh-Hans" or "zh-Hant". On iOS, language "zh" with identifier "zh_Hant_TW"
  // gets its script here, characters 4 to 7 being "Hant", and ends as kZhHant. The length test
  // matters because substr throws when its start lies beyond the end of the string, as it would
  // for the two characters of "zh".
  if (first == "zh") {
    // The script sits at characters 4 to 7, as in "zh_Hans_CN"; a shorter identifier has
    // fewer of them, or none.
    const std::string_view script =
        localeIdentifier.size() > 3 ? localeIdentifier.substr(3, 4) : std::string_view{};
    // If the four characters are neither script, as with "zh_CN", which yields just "CN", the code
    // stays "zh" and goes to the lookup in that form.
    if (script == "Hans") first = "zh-Hans";
    if (script == "Hant") first = "zh-Hant";
  }
  // Every path ends here, so the result has always been through the English fallback.
  return verifyTextLang(first);
}

// Copies the constant table into the arrays that key() and text() index. Because wellFormed has
// shown that each key and each language occurs exactly once, every pair is written once and none
// is left unset or overwritten.
Translations::Translations() {
  for (const Entry& entry : kEntries) {
    const auto k = static_cast<std::size_t>(entry.key);
    // Empty for ordinary rows, where appending it changes nothing, so one path serves both kinds
    // of row.
    const std::string_view tail =
        entry.endsInCreditsAddress ? settings::kFullCreditsAddress : std::string_view{};
    // The address is joined to the key string as well as to the translations, so the key of
    // kFullCredits is "Full credits at: " followed by the address, not the bare English from the
    // table.
    keys_[k] = std::string(entry.english).append(tail);
    for (const Text& text : entry.texts) {
      // The language tag picks the column, whatever the order of texts in the row. A new string is
      // built because the joined line exists nowhere as a literal.
      texts_[k][static_cast<std::size_t>(text.language)] = std::string(text.text).append(tail);
    }
  }
}

// Gives the English key string, whichever language is in use. The key goes straight in as an index
// with no range check, so it has to be one of the named TextKey values.
std::string_view Translations::key(TextKey key) const {
  return keys_[static_cast<std::size_t>(key)];
}

// Gives the text to show. Both arguments are used directly as indexes, key first and language
// second; a Language from chooseLanguage or verifyTextLang always fits. There is no fallback to
// English at this point, and none is needed, since wellFormed refuses empty texts.
std::string_view Translations::text(TextKey key, Language language) const {
  return texts_[static_cast<std::size_t>(key)][static_cast<std::size_t>(language)];
}

const Translations& translations() {
  // Built on the first call and then shared by all callers. The language guarantees that this
  // happens once even if several threads arrive together, and since the table is const, reading it
  // afterwards needs no lock.
  static const Translations table;
  return table;
}

}  // namespace quindle::shell
