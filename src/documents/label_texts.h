/*
 * Gives each text a carrier layout table can print a short constant name. Most point to the field
 * template instantiated for one OkurijouData member, and the last five point to functions that
 * compose their text, so a table entry names its source without repeating the member path.
 */
#pragma once
// Short names of the record's texts for the layout tables.
#include "carrier_label.h"

namespace minori::label {

using D = OkurijouData;
// The r, s and c prefixes stand for the recipient, sender and company members each points to.
inline constexpr LabelText rPostal = &field<&D::recipientPostal>;
inline constexpr LabelText rPhone = &field<&D::recipientPhone>;
inline constexpr LabelText rAddr1 = &field<&D::recipientAddress1>;
inline constexpr LabelText rAddr2 = &field<&D::recipientAddress2>;
inline constexpr LabelText rAddr3 = &field<&D::recipientAddress3>;
inline constexpr LabelText rName = &field<&D::recipientName>;
inline constexpr LabelText sPostal = &field<&D::senderPostal>;
inline constexpr LabelText sPhone = &field<&D::senderPhone>;
inline constexpr LabelText sAddr1 = &field<&D::senderAddress1>;
inline constexpr LabelText sAddr2 = &field<&D::senderAddress2>;
inline constexpr LabelText sAddr3 = &field<&D::senderAddress3>;
inline constexpr LabelText sName = &field<&D::senderName>;
inline constexpr LabelText cPostal = &field<&D::companyPostal>;
inline constexpr LabelText cPhone = &field<&D::companyPhone>;
inline constexpr LabelText cName = &field<&D::companyName>;
inline constexpr LabelText date = &field<&D::date>;
inline constexpr LabelText date2 = &field<&D::date2>;
inline constexpr LabelText item = &field<&D::itemName>;
inline constexpr LabelText office1 = &field<&D::yamatoOffice1>;
inline constexpr LabelText office2 = &field<&D::yamatoOffice2>;
inline constexpr LabelText phoneDigits = &field<&D::companyPhoneDigits>;
// These five are not a single member; their text comes from the named functions.
inline constexpr LabelText slipNo = &slipNoText;
inline constexpr LabelText shipper = &shipperText;
inline constexpr LabelText cool = &coolText;
inline constexpr LabelText noshi = &noshiText;
inline constexpr LabelText requested = &requestedText;
inline constexpr LabelText slot = &slotText;

} // namespace minori::label
