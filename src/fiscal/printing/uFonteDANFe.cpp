/*
 * Builds the report font for one text of a DANFE layout from the user's TFonte and the text's
 * role. The family comes from the chosen font name, and each role then may override the size, the
 * boldness or the family. The result is never smaller than 3 points.
 */
#include "fiscal/printing/uFonteDANFe.h"

#include <algorithm>

namespace {

// Times New Roman is the fallback for nfTimesNewRoman and for any value outside the three named
// cases.
QString familiaDANFe(TNomeFonte Nome)
{
    switch (Nome) {
    case TNomeFonte::nfCourierNew:
        return QStringLiteral("Courier New");
    case TNomeFonte::nfArial:
        return QStringLiteral("Arial");
    case TNomeFonte::nfTimesNewRoman:
        break;
    }
    return QStringLiteral("Times New Roman");
}

}  // namespace

ReportFont FonteDANFe(const TFonte &Fonte, TPapelTexto Papel, double Tamanho, bool Negrito)
{
    const bool courier = Fonte.Nome == TNomeFonte::nfCourierNew;
    ReportFont fonte(familiaDANFe(Fonte.Nome), Tamanho, Negrito);
    switch (Papel) {
    case TPapelTexto::DadosAdicionais:
        // Only the family changes here; the size stays `Tamanho`, with no Courier reduction.
        fonte.family = QStringLiteral("Courier New");
        break;
    case TPapelTexto::RazaoSocial:
        fonte.size = Fonte.TamanhoFonteRazaoSocial;
        fonte.bold = true;
        break;
    case TPapelTexto::Endereco:
        // A size of 0 or less falls to a fixed 7 points, whatever `Tamanho` the layout passed.
        fonte.size = Fonte.TamanhoFonteEndereco > 0 ? Fonte.TamanhoFonteEndereco : 7;
        break;
    case TPapelTexto::Valor:
        // `Tamanho` is ignored for values. For example, TamanhoFonteDemaisCampos 8 with Courier
        // New gives 7.
        fonte.size = Fonte.TamanhoFonteDemaisCampos - (courier ? 1 : 0);
        fonte.bold = Fonte.Negrito;
        break;
    case TPapelTexto::ValorItem:
    case TPapelTexto::Consulta:
    case TPapelTexto::SemMarca:
        fonte.size -= courier ? 1 : 0;
        break;
    case TPapelTexto::LegendaNumero:
        fonte.size -= courier ? 2 : 0;
        break;
    case TPapelTexto::TituloBloco:
    case TPapelTexto::Legenda:
        break;
    }
    // The floor also catches zero or negative sizes from TFonte. For example, LegendaNumero at 4
    // points in Courier gives 2, which is raised to 3.
    fonte.size = std::max(fonte.size, 3.0);
    return fonte;
}
