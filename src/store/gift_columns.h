#pragma once
// The gift and delivery details of an order line and the tax rate by line, in columns of our
// own: on the lines (djumei, ijumei, tjumeihist), their defaults on the product (msyohin), the
// per-rate sums of a slip with two rates (djuden), the のし master (mnoshi) and the company's
// rule for the shipping fee's tax. Older data folders get them, empty, when they are opened;
// an empty value reads as "none" (or, for a line's rate, as its slip's 消費税率).
#include "columns.h"

namespace store {

struct LineTable;      // the order lines djumei, their work copy ijumei and tjumeihist
struct ProductTable;   // the product master msyohin
struct SlipTable;      // the slips djuden
struct NoshiTable;     // the のし master mnoshi
using LineColumn = TypedColumn<LineTable>;
using ProductColumn = TypedColumn<ProductTable>;
using SlipColumn = TypedColumn<SlipTable>;
using NoshiColumn = TypedColumn<NoshiTable>;

namespace col::line {
inline constexpr LineColumn noshiKind{u"のし種別"};        // code of mnoshi, "" for none
inline constexpr LineColumn noshiName{u"のし名入れ"};      // the name written on it, 30 bytes
inline constexpr LineColumn wrapping{u"包装"};            // "", "包装" or "化粧箱"
inline constexpr LineColumn deliveryDate{u"お届け希望日"};  // date, null for none
inline constexpr LineColumn timeSlot{u"配達時間帯"};        // "", "午前中", "12-14" … "19-21"
inline constexpr LineColumn coolKind{u"クール区分"};        // "" (常温), "常温", "冷蔵", "冷凍"
inline constexpr LineColumn taxRate{u"税率"};              // percent; null: the slip's 消費税率
} // namespace col::line

namespace col::product {
inline constexpr ProductColumn coolKind{u"既定クール区分"};
inline constexpr ProductColumn noshiKind{u"既定のし種別"};
inline constexpr ProductColumn taxRate{u"税率"};           // percent; null: the company's rate
} // namespace col::product

namespace col::slip {
// A slip whose lines carry two rates keeps each rate's taxable amount (after its share of the
// discount, with the shipping fee where the company's rule puts it there) and its tax.
inline constexpr SlipColumn reducedNet{u"軽減税率対象額"};    // 8 %
inline constexpr SlipColumn reducedTax{u"軽減税率消費税"};
inline constexpr SlipColumn standardNet{u"標準税率対象額"};   // 10 %
inline constexpr SlipColumn standardTax{u"標準税率消費税"};
} // namespace col::slip

namespace col::mnoshi {
inline constexpr NoshiColumn code{u"のし種別CODE"};
inline constexpr NoshiColumn name{u"のし種別名"};
} // namespace col::mnoshi

namespace col::system {
// How the shipping fee is taxed: 0 not taxed (the default), 1 10 % added, 2 10 % included.
inline constexpr SystemColumn shippingFeeTax{u"送料消費税区分"};
} // namespace col::system

// Every typed name above, for the check against the tables' definitions.
QList<LineColumn> lineGiftColumns();
QList<ProductColumn> productGiftColumns();
QList<SlipColumn> slipRateColumns();

} // namespace store
