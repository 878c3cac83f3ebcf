#include "fiscal/mdfe/uProcMDFe.h"

#include "fiscal/dfe/fscTexto.h"

namespace mdfe {

namespace {

QString Elemento(const QString &Tag, const QString &Valor)
{
    return QLatin1Char('<') + Tag + QLatin1Char('>') + EscaparTextoXML(Valor, false) + QStringLiteral("</") + Tag
           + QLatin1Char('>');
}

} // namespace

QString TProcMDFe::TextoProtocolo(const QString &AtributoVersao, const QString &FusoHorario) const
{
    QString texto = QStringLiteral("<protMDFe ") + AtributoVersao + QStringLiteral("><infProt>");
    texto += Elemento(QStringLiteral("tpAmb"), TipoAmbienteToStr(tpAmb));
    texto += Elemento(QStringLiteral("verAplic"), verAplic);
    texto += Elemento(QStringLiteral("chMDFe"), chMDFe);
    texto += Elemento(QStringLiteral("dhRecbto"), DataHoraParaISO(dhRecbto) + FusoHorario);
    texto += Elemento(QStringLiteral("nProt"), nProt);
    texto += Elemento(QStringLiteral("digVal"), digVal);
    texto += Elemento(QStringLiteral("cStat"), QString::number(cStat));
    texto += Elemento(QStringLiteral("xMotivo"), xMotivo);
    texto += QStringLiteral("</infProt>");
    if (cMsg > 0 || !xMsg.isEmpty())
        texto += QStringLiteral("<infFisco>") + Elemento(QStringLiteral("cMsg"), QString::number(cMsg))
                 + Elemento(QStringLiteral("xMsg"), xMsg) + QStringLiteral("</infFisco>");
    return texto + QStringLiteral("</protMDFe>");
}

} // namespace mdfe
