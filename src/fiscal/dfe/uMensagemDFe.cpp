/*
 * Small helpers on top of TGerador and TLeitor. IniciarMensagem resets a writer and opens a
 * message's root element. The Ler* helpers each read one typed field of Leitor.Grupo through
 * LerCampo. EventoAssinadoUnico counts event elements with TLeitor's static helpers.
 */
#include "fiscal/dfe/uMensagemDFe.h"

#include "fiscal/dfe/fscConversao.h"
#include "fiscal/dfe/uGerador.h"
#include "fiscal/dfe/uLeitor.h"
#include "platform/base/Currency.h"

#include <cmath>

void IniciarMensagem(TGerador &Gerador, const QString &Raiz, const QString &AtributoNamespace, const QString &Versao)
{
    Gerador.ArquivoFormatoXML.clear();
    Gerador.ListaDeAlertas.clear();
    // Reset so the root is written at level 0 whatever the previous message left behind.
    Gerador.Opcoes.NivelIdentacao = 0;
    QString abertura = Raiz;
    if (!AtributoNamespace.isEmpty())
        abertura += QLatin1Char(' ') + AtributoNamespace;
    Gerador.EscreverGrupo(abertura + QStringLiteral(" versao=\"") + Versao + QLatin1Char('"'));
}

TfscTipoAmbiente LerTpAmb(TLeitor &Leitor)
{
    // The ok flag is not checked; whatever StrToTipoAmbiente returns is used.
    bool ok = false;
    return StrToTipoAmbiente(ok, Leitor.LerCampo(TfscFormatoCampo::fcTexto, QStringLiteral("tpAmb")).toString());
}

Currency LerMoeda(TLeitor &Leitor, const QString &Tag)
{
    // Money holds about 9e14; anything beyond is not a value of a document.
    constexpr double limite = 9e14;
    const double valor = Leitor.LerCampo(TfscFormatoCampo::fcDecimal4, Tag).toDouble();
    // NaN, infinity and any magnitude of 9e14 or more give a default Currency instead of an
    // overflowing conversion.
    return std::isfinite(valor) && std::fabs(valor) < limite ? Currency::fromDouble(valor) : Currency();
}

QString LerTexto(TLeitor &Leitor, const QString &Tag, const QString &Parada)
{
    return Leitor.LerCampo(TfscFormatoCampo::fcTexto, Tag, Parada).toString();
}

int LerInteiro(TLeitor &Leitor, const QString &Tag)
{
    return Leitor.LerCampo(TfscFormatoCampo::fcInteiro, Tag).toInt();
}

QDateTime LerData(TLeitor &Leitor, const QString &Tag)
{
    return Leitor.LerCampo(TfscFormatoCampo::fcData, Tag).toDateTime();
}

QDateTime LerDataHora(TLeitor &Leitor, const QString &Tag)
{
    return Leitor.LerCampo(TfscFormatoCampo::fcDataHora, Tag).toDateTime();
}

bool EventoAssinadoUnico(const QString &Texto, const QString &Evento)
{
    const int eventos = TLeitor::ContarElementos(Texto, Evento);
    // A text with no event element at all passes.
    if (eventos == 0)
        return true;
    // Exactly one event element is required, and it may hold at most one infEvento.
    return eventos == 1
           && TLeitor::ContarElementos(TLeitor::PrimeiroElemento(Texto, Evento), QStringLiteral("infEvento")) <= 1;
}
