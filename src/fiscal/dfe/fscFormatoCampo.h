#pragma once

// Formats of the fields that the XML writer writes and the reader reads, in
// this order (the codes count: the reader refuses codes above fcDataHoraCompacta).
enum class TfscFormatoCampo {
    fcTexto,            // text, trimmed
    fcInteiro,          // integer, left-filled with zeros up to the minimum size
    fcData,             // yyyy-mm-dd
    fcDataHora,         // yyyy-mm-ddThh:nn:ss
    fcDigitos,          // text that must be digits only
    fcDecimal2,         // decimals with 2 places
    fcDecimal3,
    fcDecimal4,
    fcDecimal10,
    fcHora,             // hh:nn:ss
    fcDecimal6,
    fcDataCompacta,     // yyyymmdd
    fcHoraCompacta,     // hhnnss
    fcDataBR,           // dd/mm/yyyy
    fcDataHoraCompacta, // yyyymmddhhnnss (read only)
    fcLogico,           // true / false
    fcTextoIntegral,    // text, not trimmed
    fcNumeroTexto,      // text left-filled with zeros up to the minimum size
};
