#pragma once

#include "platform/report/ReportFont.h"

enum class TNomeFonte { nfTimesNewRoman, nfCourierNew, nfArial };

// The fonts of the DANFE layouts.
class TFonte {
public:
    TNomeFonte Nome = TNomeFonte::nfTimesNewRoman;
    bool Negrito = false;
    int TamanhoFonteRazaoSocial = 8;
    // 0 or less keeps the layout's size of the address.
    int TamanhoFonteEndereco = 0;
    int TamanhoFonteDemaisCampos = 8;
};

// What a text of a DANFE layout is, for the font rules.
enum class TPapelTexto {
    TituloBloco,      // "DESTINATÁRIO / REMETENTE"
    Legenda,          // the caption of a box
    Valor,            // the value of a box
    Consulta,         // the consultation lines of the title block
    ValorItem,        // a value of an item line
    DadosAdicionais,  // the additional-data memos and the barcode stub's texts
    RazaoSocial,      // the issuer's name
    Endereco,         // the issuer's address
    SemMarca,         // DANFE title texts, status stamp, number and series
    LegendaNumero,    // the number and key captions
};

// The font of a text of the given role drawn in the layout at `Tamanho`
// points (bold when `Negrito`): the family by TFonte.Nome (the
// additional-data memos stay in Courier New), the issuer's name, the field
// values and the address at the sizes of TFonte, field values bold only
// with TFonte.Negrito. Courier New, being wider, makes values, item values,
// consultation lines and texts without a role one point smaller, and the
// number and key captions two.
ReportFont FonteDANFe(const TFonte &Fonte, TPapelTexto Papel, double Tamanho, bool Negrito = false);
