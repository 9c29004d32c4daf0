/*
 * Supplies the texts about earbud batteries read from Bluetooth broadcasts, in fourteen languages,
 * from whichever key the caller has at hand. A Language indexes the table directly; a main record
 * or a battery record is first matched by address against the records of each language, which
 * yields the Language for that same lookup. An unmatched record falls back to English. The records
 * are constants that callers borrow for the life of the program.
 */
#include "core/text/broadcast_messages.h"

namespace quorrel {
namespace {

// The compiler joins the pieces of option_hint into one string, so each piece but the last ends in
// the space that separates two words; dropping it would run them together. A level of 40 turns
// about_level into "about 40%".
constexpr BroadcastMessages kEnglish = {
    .option_label = "Read the batteries of Apple earbuds from their broadcasts",
    .option_hint = "AirPods and Beats tell their batteries only in Bluetooth broadcasts. With "
                   "this on, Quorrel listens to nearby broadcasts and shows the levels of the "
                   "earbuds paired with this PC; nothing is kept of devices that are not yours.",
    .about_level = "about {level}%",
    .in_case = "in the case",
    .in_ear = "in the ear",
};

// The hint speaks of "fremden Geräten" and so avoids choosing between du and Sie. Keep it that way
// when rewording.
constexpr BroadcastMessages kGerman = {
    .option_label = "Akkus von Apple-Ohrhörern aus ihren Funksignalen lesen",
    .option_hint = "AirPods und Beats melden ihre Akkus nur in Bluetooth-Funksignalen. Ist dies "
                   "an, hört Quorrel auf Signale in der Nähe und zeigt die Stände der mit diesem "
                   "PC gekoppelten Ohrhörer; von fremden Geräten wird nichts gespeichert.",
    .about_level = "etwa {level} %",
    .in_case = "im Etui",
    .in_ear = "im Ohr",
};

// French sets a space before the semicolon as well as before the percent sign, so neither space is
// a slip to be removed.
constexpr BroadcastMessages kFrench = {
    .option_label = "Lire les batteries des écouteurs Apple dans leurs annonces",
    .option_hint = "Les AirPods et les Beats n'indiquent leurs batteries que dans des annonces "
                   "Bluetooth. Activé, Quorrel écoute les annonces à proximité et affiche les "
                   "niveaux des écouteurs associés à ce PC ; rien n'est conservé des appareils "
                   "qui ne sont pas les vôtres.",
    .about_level = "environ {level} %",
    .in_case = "dans le boîtier",
    .in_ear = "dans l'oreille",
};

// The hint addresses the reader formally, with "suyos" for yours; a changed sentence should keep
// to that form.
constexpr BroadcastMessages kSpanish = {
    .option_label = "Leer las baterías de los auriculares de Apple desde sus anuncios",
    .option_hint = "Los AirPods y los Beats solo informan de sus baterías en anuncios Bluetooth. "
                   "Con esto activado, Quorrel escucha los anuncios cercanos y muestra los "
                   "niveles de los auriculares vinculados a este PC; no se guarda nada de los "
                   "dispositivos que no son suyos.",
    .about_level = "aprox. {level} %",
    .in_case = "en el estuche",
    .in_ear = "en el oído",
};

// Here the reader is addressed informally, with "tuoi", unlike in the Spanish and Dutch hints.
// Forms of address can't be carried over from one language to the next.
constexpr BroadcastMessages kItalian = {
    .option_label = "Leggi le batterie degli auricolari Apple dai loro annunci",
    .option_hint = "AirPods e Beats comunicano le batterie solo negli annunci Bluetooth. Se "
                   "attivo, Quorrel ascolta gli annunci vicini e mostra i livelli degli "
                   "auricolari associati a questo PC; dei dispositivi non tuoi non viene "
                   "conservato nulla.",
    .about_level = "circa {level}%",
    .in_case = "nella custodia",
    .in_ear = "nell'orecchio",
};

// The product name takes an article, "o Quorrel", so replacing the name in the hint may mean
// changing the words around it too.
constexpr BroadcastMessages kPortuguese = {
    .option_label = "Ler as baterias dos auriculares da Apple a partir dos seus anúncios",
    .option_hint = "Os AirPods e os Beats só indicam as baterias em anúncios Bluetooth. Com "
                   "isto ativado, o Quorrel escuta os anúncios próximos e mostra os níveis dos "
                   "auriculares emparelhados com este PC; nada é guardado de dispositivos que "
                   "não são seus.",
    .about_level = "cerca de {level}%",
    .in_case = "no estojo",
    .in_ear = "no ouvido",
};

// After the opening condition the verb comes before its subject, "dan luistert Quorrel". Cutting
// the condition means reordering the rest.
constexpr BroadcastMessages kDutch = {
    .option_label = "Batterijen van Apple-oordopjes uit hun uitzendingen lezen",
    .option_hint = "AirPods en Beats melden hun batterijen alleen in Bluetooth-uitzendingen. "
                   "Staat dit aan, dan luistert Quorrel naar uitzendingen in de buurt en toont "
                   "het de niveaus van de oordopjes die met deze pc zijn gekoppeld; van "
                   "apparaten die niet van u zijn, wordt niets bewaard.",
    .about_level = "ongeveer {level}%",
    .in_case = "in de case",
    .in_ear = "in het oor",
};

// The hint says "cudzych", other people's, so it needs no form of address for the reader.
constexpr BroadcastMessages kPolish = {
    .option_label = "Odczytuj baterie słuchawek Apple z ich rozgłoszeń",
    .option_hint = "AirPods i Beats podają stan baterii tylko w rozgłoszeniach Bluetooth. Gdy "
                   "to jest włączone, Quorrel nasłuchuje pobliskich rozgłoszeń i pokazuje "
                   "poziomy słuchawek sparowanych z tym komputerem; z cudzych urządzeń nic nie "
                   "jest zachowywane.",
    .about_level = "około {level}%",
    .in_case = "w etui",
    .in_ear = "w uchu",
};

// The percent sign again precedes the number: level 40 gives "yaklaşık %40".
constexpr BroadcastMessages kTurkish = {
    .option_label = "Apple kulaklıklarının pillerini yayınlarından oku",
    .option_hint = "AirPods ve Beats pillerini yalnızca Bluetooth yayınlarında bildirir. Bu "
                   "açıkken Quorrel yakındaki yayınları dinler ve bu bilgisayarla eşleştirilmiş "
                   "kulaklıkların düzeylerini gösterir; size ait olmayan cihazlardan hiçbir şey "
                   "saklanmaz.",
    .about_level = "yaklaşık %{level}",
    .in_case = "kutuda",
    .in_ear = "kulakta",
};

// Level 40 gives "около 40 %", with the space that the Russian battery texts use too.
constexpr BroadcastMessages kRussian = {
    .option_label = "Считывать заряд наушников Apple из их трансляций",
    .option_hint = "AirPods и Beats сообщают заряд только в трансляциях Bluetooth. Когда это "
                   "включено, Quorrel слушает трансляции поблизости и показывает уровни "
                   "наушников, сопряжённых с этим ПК; о чужих устройствах ничего не "
                   "сохраняется.",
    .about_level = "около {level} %",
    .in_case = "в футляре",
    .in_ear = "в ухе",
};

// Japanese puts no spaces between words, so the pieces join directly. The first break even falls
// inside a word, 知らせ and ません, and a space added there would show in the middle of it.
constexpr BroadcastMessages kJapanese = {
    .option_label = "Apple のイヤホンのバッテリーをアドバタイズから読み取る",
    .option_hint = "AirPods と Beats は Bluetooth のアドバタイズでしかバッテリー残量を知らせ"
                   "ません。オンにすると、Quorrel は近くのアドバタイズを受信し、この PC と"
                   "ペアリングされたイヤホンの残量を表示します。ほかの人のデバイスについては"
                   "何も保存しません。",
    .about_level = "約 {level}%",
    .in_case = "ケース内",
    .in_ear = "装着中",
};

// Korean does separate words with spaces, so its pieces end in one, unlike the Japanese and
// Chinese ones. The text for in_ear says "being worn" and doesn't name the ear.
constexpr BroadcastMessages kKorean = {
    .option_label = "Apple 이어폰의 배터리를 브로드캐스트에서 읽기",
    .option_hint = "AirPods와 Beats는 배터리 잔량을 Bluetooth 브로드캐스트로만 알립니다. 이 "
                   "옵션을 켜면 Quorrel이 주변 브로드캐스트를 수신해 이 PC와 페어링된 "
                   "이어폰의 잔량을 표시합니다. 다른 사람의 장치에 대해서는 아무것도 저장하지 "
                   "않습니다.",
    .about_level = "약 {level}%",
    .in_case = "케이스 안",
    .in_ear = "착용 중",
};

// The pieces join without a space, as Chinese needs none between words. As in Korean, in_ear says
// that the earbuds are being worn.
constexpr BroadcastMessages kSimplifiedChinese = {
    .option_label = "从广播中读取 Apple 耳机的电量",
    .option_hint = "AirPods 和 Beats 只在蓝牙广播中报告电量。开启后，Quorrel 会接收附近的"
                   "广播，并显示与这台电脑配对的耳机的电量；不会保存任何不属于你的设备的信息。",
    .about_level = "约 {level}%",
    .in_case = "在充电盒中",
    .in_ear = "佩戴中",
};

// The wording differs from the Simplified record beyond the characters, as in 回報 against 报告, so
// edit the two separately.
constexpr BroadcastMessages kTraditionalChinese = {
    .option_label = "從廣播讀取 Apple 耳機的電量",
    .option_hint = "AirPods 和 Beats 只在藍牙廣播中回報電量。開啟後，Quorrel 會接收附近的"
                   "廣播，並顯示與這台電腦配對的耳機電量；不會保存任何不屬於你的裝置的資訊。",
    .about_level = "約 {level}%",
    .in_case = "在充電盒中",
    .in_ear = "配戴中",
};

// Indexed by Language, in the order of its values.
constexpr std::array<BroadcastMessages, kAllLanguages.size()> kTables = {
    kEnglish, kGerman,  kFrench,  kSpanish, kItalian, kPortuguese,        kDutch,
    kPolish,  kTurkish, kRussian, kJapanese, kKorean, kSimplifiedChinese, kTraditionalChinese};

}  // namespace

// The enumerator's value is the position in the table, with no range check, so a language added to
// the enum needs its record at the same position here.
const BroadcastMessages& broadcast_messages_for(Language language) {
  return kTables[static_cast<std::size_t>(language)];
}

// Matches by identity, not by content: the loop asks messages_for for each language's record and
// compares addresses. Pass on the reference obtained from there, never a copy of it.
const BroadcastMessages& broadcast_messages_for(const Messages& messages) {
  for (const Language language : kAllLanguages) {
    if (&messages_for(language) == &messages) return broadcast_messages_for(language);
  }
  return kEnglish;
}

// Lets code that was handed just the battery texts stay in their language. The English fallback of
// battery_messages_for is an object outside its table, so it matches no language here, but the
// fallback below still answers in English and the two records agree.
const BroadcastMessages& broadcast_messages_for(const BatteryMessages& messages) {
  for (const Language language : kAllLanguages) {
    if (&battery_messages_for(language) == &messages) return broadcast_messages_for(language);
  }
  return kEnglish;
}

// The count of five is part of the return type. A sixth field left out here would compile and go
// unnoticed, so extend the list and the count together.
std::array<std::string_view, 5> all_texts(const BroadcastMessages& m) {
  return {m.option_label, m.option_hint, m.about_level, m.in_case, m.in_ear};
}

}  // namespace quorrel
