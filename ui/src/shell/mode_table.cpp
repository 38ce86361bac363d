/*
 * Declares the calculator's modes as static data. Each ModeSpec gives an id, a title, a group, the
 * fields of its form and its value units. Each FieldSpec ties a labelled field to an InputSlot and
 * a field kind, with a list of choices for pick fields. The rest of the shell reads these tables
 * through find_mode, list_mode_groups and the exported TENTHS_CHOICES. The first entry of each
 * choice list is the default that fill_input_defaults writes into an empty slot.
 */
#include "kx/ui/shell/mode_table.hpp"

#include <algorithm>

namespace kx {

// Only the numerator is stored, and build_calc_request reads it as tevkifat_pay, so the choice
// "3/10" is stored as "3". "1" comes first, so it is the default.
const std::array<Choice, 10> TENTHS_CHOICES = {{
    {"1/10", "1"},
    {"2/10", "2"},
    {"3/10", "3"},
    {"4/10", "4"},
    {"5/10", "5"},
    {"6/10", "6"},
    {"7/10", "7"},
    {"8/10", "8"},
    {"9/10", "9"},
    {"10/10", "10"},
}};

namespace {

using enum InputSlot;
// Short aliases keep each table row below on one line.
constexpr FieldKind Text = FieldKind::Text;
constexpr FieldKind MultiLine = FieldKind::MultiLine;
constexpr FieldKind Picked = FieldKind::Choice;
constexpr FieldKind Tenths = FieldKind::TenthsChoice;

// Hariç comes first, so it is the default; build_calc_request acts only on "dahil".
constexpr Choice kVatDirection[] = {{"KDV hariç", "haric"}, {"KDV dahil", "dahil"}};
// Brütten net is the default; only "netten" changes the request's kod.
constexpr Choice kWithholdingDirection[] = {{"Brütten net", "brut"}, {"Netten brüt", "netten"}};
constexpr Choice kDepreciationMethod[] = {{"Normal (doğrusal)", "normal"},
                                          {"Azalan bakiyeler", "azalan"}};
// Döviz → TL is the default, and build_calc_request sends any choice other than "fromTL" as
// "toTL".
constexpr Choice kCurrencyDirection[] = {{"Döviz → TL", "toTL"}, {"TL → Döviz", "fromTL"}};
// The chosen value is passed on as the batch request's kod, with "kdv" as the default.
constexpr Choice kBatchSubMode[] = {{"KDV", "kdv"}, {"Stopaj", "stopaj"}, {"Tevkifat", "tevkifat"}};

// The ';' in this hint is one of the two separators split_list_items accepts, along with '|'.
constexpr std::string_view kDiscountHint = "Örn. 12,5; birden çok: 20; 10; 5";

const FieldSpec kKdv[] = {
    {"Tutar", "Örn. 1.234,56", {}, Birinci, Text},
    {"KDV oranı (%)", "20", {}, Oran, Text},
    {"Hesaplama yönü", "", kVatDirection, Secim, Picked},
};
const FieldSpec kStopaj[] = {
    {"Brüt tutar", "Örn. 10.000", {}, Birinci, Text},
    {"Stopaj oranı (%)", "15", {}, Oran, Text},
    {"Hesaplama yönü", "", kWithholdingDirection, Secim, Picked},
};
// The pay field stores a tenth from TENTHS_CHOICES; the optional code in TevkifatKod becomes the
// request's kod.
const FieldSpec kTevkifat[] = {
    {"Matrah", "Örn. 5.000", {}, Birinci, Text},
    {"KDV oranı (%)", "20", {}, Oran, Text},
    {"Tevkifat payı", "", TENTHS_CHOICES, TevkifatPay, Tenths},
    {"İşlem kodu (opsiyonel)", "Örn. 4A", {}, TevkifatKod, Text},
};
const FieldSpec kFiyat[] = {
    {"Etiket fiyatı", "Örn. 1.200", {}, Birinci, Text},
    {"KDV oranı (%)", "20", {}, Oran, Text},
    {"Etiket KDV dahil mi?", "", kVatDirection, Secim, Picked},
    {"İndirim oranları (%)", kDiscountHint, {}, Ek1, Text},
};
const FieldSpec kKdvCompare[] = {
    {"Tutar", "Örn. 1.000", {}, Birinci, Text},
    {"KDV oranı (%)", "20", {}, Oran, Text},
};
const FieldSpec kDiscount[] = {
    {"Orijinal fiyat", "Örn. 2.000", {}, Birinci, Text},
    {"İndirim oranları (%)", kDiscountHint, {}, Ek1, Text},
};
const FieldSpec kMargin[] = {
    {"Maliyet", "Örn. 800", {}, Birinci, Text},
    {"Hedef marj (%)", "25", {}, Ikinci, Text},
};
const FieldSpec kMarkup[] = {
    {"Maliyet", "Örn. 800", {}, Birinci, Text},
    {"Kâr oranı (%)", "30", {}, Ikinci, Text},
};
const FieldSpec kPercent[] = {
    {"Yüzde (%)", "Örn. 18", {}, Birinci, Text},
    {"Değer", "Örn. 4.500", {}, Ikinci, Text},
};
const FieldSpec kCompound[] = {
    {"Anapara", "Örn. 10.000", {}, Birinci, Text},
    {"Yıllık faiz (%)", "45", {}, Ikinci, Text},
    {"Yıl", "Örn. 3", {}, Ek1, Text},
    {"Yılda bileşme", "Örn. 12", {}, Ek2, Text},
};
const FieldSpec kGecikme[] = {
    {"Anapara", "Örn. 5.000", {}, Birinci, Text},
    {"Aylık faiz (%)", "3,5", {}, Ikinci, Text},
    {"Gün sayısı", "Örn. 45", {}, Gun, Text},
};
const FieldSpec kAmortisman[] = {
    {"Maliyet", "Örn. 100.000", {}, Birinci, Text},
    {"Yıllık oran (%)", "Boş bırakırsan otomatik", {}, Oran, Text},
    {"Yıl", "Örn. 5", {}, Yil, Text},
    {"Yöntem", "", kDepreciationMethod, Secim, Picked},
};
// The currency code is kept in the TevkifatKod slot, which build_calc_request always copies into
// kod.
const FieldSpec kDoviz[] = {
    {"Tutar", "Örn. 1.000", {}, Birinci, Text},
    {"Kur", "Örn. 34,50", {}, Ikinci, Text},
    {"Yön", "", kCurrencyDirection, Secim, Picked},
    {"Para birimi", "USD, EUR, GBP...", {}, TevkifatKod, Text},
};
// The rows go into the multiline Ek1 slot and are split one per line, with blanks dropped, by
// split_batch_lines.
const FieldSpec kBatch[] = {
    {"Alt mod", "", kBatchSubMode, Secim, Picked},
    {"Varsayılan oran (%)", "20", {}, Oran, Text},
    {"Tevkifat payı (yalnız Tevkifat alt modu)", "", TENTHS_CHOICES, TevkifatPay, Tenths},
    {"Satırlar", "Her satır: tutar;oran", {}, Ek1, MultiLine},
};
const FieldSpec kDonem[] = {
    {"Satış matrahı", "Örn. 100.000", {}, Birinci, Text},
    {"Alış matrahı", "Örn. 40.000", {}, Ikinci, Text},
    {"KDV oranı (%)", "20", {}, Oran, Text},
    {"Önceki devreden", "Örn. 1.500", {}, Ek1, Text},
};
const FieldSpec kDamga[] = {
    {"Matrah", "Örn. 10.000", {}, Birinci, Text},
    {"Oran (‰)", "Örn. 0,948", {}, Oran, Text},
};
const FieldSpec kEmlak[] = {
    {"Matrah", "Örn. 100.000", {}, Birinci, Text},
    {"Oran (‰)", "Örn. 1", {}, Oran, Text},
};
const FieldSpec kKredi[] = {
    {"Anapara", "Örn. 100.000", {}, Birinci, Text},
    {"Aylık faiz (%)", "Örn. 3,5", {}, Oran, Text},
    {"Vade (ay)", "1–360", {}, Ay, Text},
};
const FieldSpec kBasitFaiz[] = {
    {"Anapara", "Örn. 10.000", {}, Birinci, Text},
    {"Yıllık faiz (%)", "Örn. 45", {}, Oran, Text},
    {"Gün sayısı", "1–3650", {}, Gun, Text},
};
const FieldSpec kNetBrut[] = {
    {"Net tutar", "Örn. 8.500", {}, Birinci, Text},
    {"Stopaj oranı (%)", "Örn. 15", {}, Oran, Text},
};

constexpr ValueUnit Amount = ValueUnit::Amount;
constexpr ValueUnit Percent = ValueUnit::Percent;
constexpr ValueUnit Converted = ValueUnit::Converted;
// A conversion's input and result lie on either side of it; its rate, lira per unit of the
// currency, stays an amount.
constexpr DetailUnit kDovizUnits[] = {{"Sonuç", Converted}, {"Girdi", ValueUnit::Converting}};

constexpr std::string_view kVatGroup = "KDV & Stopaj";
constexpr std::string_view kProfitGroup = "Kâr & Yüzde";
constexpr std::string_view kInterestGroup = "Faiz & Zaman";
constexpr std::string_view kOtherGroup = "Diğer";
constexpr std::string_view kCreditGroup = "Faiz & Kredi";

}  // namespace

// find_mode searches in this order and list_mode_groups walks it. Only the doviz row adds units
// for each detail line, and its first unit is Converted where every other row has Amount.
const std::array<ModeSpec, MODE_COUNT> MODE_TABLE = {{
    {"kdv", "KDV Hesaplama", kVatGroup, kKdv, Amount, Amount},
    {"stopaj", "Stopaj / Tevkifat", kVatGroup, kStopaj, Amount, Amount},
    {"tevkifat", "KDV Tevkifatı", kVatGroup, kTevkifat, Amount, Amount},
    {"fiyat", "Fiyat Etiketi", kVatGroup, kFiyat, Amount, Amount},
    {"kdvCompare", "KDV Karşılaştırma", kVatGroup, kKdvCompare, Amount, Amount},
    {"discount", "Zincirleme İndirim", kVatGroup, kDiscount, Amount, Amount},
    {"margin", "Marj → Satış Fiyatı", kProfitGroup, kMargin, Amount, Amount},
    {"markup", "Kâr Oranı → Fiyat", kProfitGroup, kMarkup, Amount, Amount},
    {"percent", "Yüzde Hesaplama", kProfitGroup, kPercent, Amount, Percent},
    {"compound", "Bileşik Faiz", kInterestGroup, kCompound, Amount, Amount},
    {"gecikme", "Gecikme Faizi", kInterestGroup, kGecikme, Amount, Amount},
    {"amortisman", "Amortisman", kInterestGroup, kAmortisman, Amount, Amount},
    {"doviz", "Döviz Çevirme", kOtherGroup, kDoviz, Converted, Amount, kDovizUnits},
    {"batch", "Toplu Hesaplama", kOtherGroup, kBatch, Amount, Amount},
    {"donem", "Dönem KDV", kOtherGroup, kDonem, Amount, Amount},
    {"damga", "Damga Vergisi", kVatGroup, kDamga, Amount, Amount},
    {"emlak", "Emlak Vergisi", kVatGroup, kEmlak, Amount, Amount},
    {"kredi", "Kredi Taksiti", kCreditGroup, kKredi, Amount, Amount},
    {"basitFaiz", "Basit Faiz", kCreditGroup, kBasitFaiz, Amount, Amount},
    {"netBrut", "Net → Brüt", kProfitGroup, kNetBrut, Amount, Amount},
}};

// Linear search on the exact id. An unknown or differently cased id gives nullptr, which
// fill_input_defaults and has_any_input treat as no mode.
const ModeSpec* find_mode(std::string_view id) noexcept {
    for (const ModeSpec& mode : MODE_TABLE) {
        if (mode.id == id) return &mode;
    }
    return nullptr;
}

// Groups keep the order in which they are first seen. Walking the table gives KDV & Stopaj, Kâr &
// Yüzde, Faiz & Zaman, Diğer and then Faiz & Kredi, and the later damga and emlak rows add nothing
// new.
std::vector<std::string_view> list_mode_groups() {
    std::vector<std::string_view> groups;
    for (const ModeSpec& mode : MODE_TABLE) {
        if (std::find(groups.begin(), groups.end(), mode.group) == groups.end()) {
            groups.push_back(mode.group);
        }
    }
    return groups;
}

std::string_view write_input_slot_name(InputSlot slot) noexcept {
    static constexpr std::array<std::string_view, INPUT_SLOT_COUNT> kNames = {
        "Birinci",     "Ikinci",      "Oran", "Ek1", "Ek2", "Ek3",   "Ek4",
        "TevkifatPay", "TevkifatKod", "Yil",  "Ay",  "Gun", "Secim",
    };
    // The array is indexed by the slot's numeric value, so the names must stay in the same order
    // as InputSlot's enumerators.
    return kNames[static_cast<std::size_t>(slot)];
}

}  // namespace kx
