/*
 * Gives the shared document behaviour its bodies. The signed XML and the saved file are produced
 * lazily, on first need. The full file name is resolved in one place, CalcularNomeArquivoCompleto,
 * which both saving and renaming go through.
 */
#include "fiscal/dfe/uDocumentoDFe.h"

#include "fiscal/dfe/uArquivosConf.h"
#include "fiscal/dfe/uFiscalDFe.h"

TDocumentoDFe::TDocumentoDFe(TFiscalDFe &AComponente) : m_componente(AComponente) {}

TDocumentoDFe::~TDocumentoDFe() = default;

const QString &TDocumentoDFe::XMLAssinado()
{
    // Only an empty signed text calls Assinar, so later reads give back the stored text without
    // signing again.
    if (m_xmlAssinado.isEmpty())
        Assinar();
    return m_xmlAssinado;
}

bool TDocumentoDFe::GravarXML(const QString &NomeArquivo, const QString &PathArquivo)
{
    if (m_xmlOriginal.isEmpty())
        GerarXML();
    NomeArq = CalcularNomeArquivoCompleto(NomeArquivo, PathArquivo);
    return m_componente.SalvarXML(NomeArq, m_xmlOriginal);
}

QString TDocumentoDFe::CalcularNomeArquivoCompleto(const QString &NomeArquivo, const QString &PathArquivo) const
{
    const QString nome = NomeArquivo.isEmpty() ? CalcularNomeArquivo() : NomeArquivo;
    // Any '/' counts as a folder: "a/b.xml" comes back unchanged and PathArquivo is ignored.
    if (nome.contains(u'/'))
        return nome;
    const QString pasta = PathArquivo.isEmpty() ? CalcularPathArquivo() : PathComBarra(PathArquivo);
    return pasta + nome;
}

void TDocumentoDFe::RenomearSeMudou(const QString &TextoAnterior, const QString &TextoNovo)
{
    if (NomeArq.isEmpty() || TextoNovo == TextoAnterior)
        return;
    const qsizetype barra = NomeArq.lastIndexOf(u'/');
    // The old folder is kept, slash included, and a fresh name is asked for. A stored name with no
    // slash falls back to the kind's default folder.
    NomeArq = CalcularNomeArquivoCompleto(QString(), barra >= 0 ? NomeArq.left(barra + 1) : QString());
}
