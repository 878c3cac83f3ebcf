/*
 * Builds and sends one Integrador command. Enviar picks a session number and can put it first
 * among the parameters. It then renders the method frame and each "name=value" entry through a
 * TGerador as unindented XML and hands that to the TComandoIntegrador, which holds the folders,
 * time-out and error state. The answer is logged, loses a leading backslash and quote, and is
 * split at "|" into Respostas. Every failure is logged with an "EIntegradorException: " prefix
 * before it is raised.
 */
#include "fiscal/dfe/uFiscalIntegrador.h"

#include "fiscal/dfe/uGerador.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

namespace {

// The path ends with "/" so file names can be appended directly. An empty or unset WINEPREFIX
// falls back to ~/.wine; a prefix "/home/u/.wine" gives "/home/u/.wine/drive_c/Integrador/Input/".
QString PastaWine(const QString &subpasta)
{
    QString prefixo = qEnvironmentVariable("WINEPREFIX");
    if (prefixo.isEmpty())
        prefixo = QDir::homePath() + QStringLiteral("/.wine");
    return prefixo + QStringLiteral("/drive_c/Integrador/") + subpasta + u'/';
}

} // namespace

// Opens four groups, and a fifth with IncluirParametros. Fechar must follow the parameters to
// close them in reverse order. Componente and Metodo go into the Nome attributes as given.
void TMetodo::Abrir(int NumeroSessao, const QString &Componente, const QString &Metodo)
{
    m_gerador.EscreverGrupo(QStringLiteral("Integrador"));
    m_gerador.EscreverGrupo(QStringLiteral("Identificador"));
    m_gerador.EscreverCampo(TfscFormatoCampo::fcTexto, QString(), QStringLiteral("Valor"), 1, 99, 1,
                            QString::number(NumeroSessao), QStringLiteral("Valor do Identificador"));
    m_gerador.EscreverGrupo(QStringLiteral("/Identificador"));
    m_gerador.EscreverGrupo(QStringLiteral("Componente Nome=\"%1\"").arg(Componente));
    m_gerador.EscreverGrupo(QStringLiteral("Metodo Nome=\"%1\"").arg(Metodo));
    if (IncluirParametros)
        m_gerador.EscreverGrupo(QStringLiteral("Parametros"));
}

void TMetodo::Fechar()
{
    // Must see the same IncluirParametros as Abrir; changing it between the two calls leaves the
    // groups unbalanced.
    if (IncluirParametros)
        m_gerador.EscreverGrupo(QStringLiteral("/Parametros"));
    m_gerador.EscreverGrupo(QStringLiteral("/Metodo"));
    m_gerador.EscreverGrupo(QStringLiteral("/Componente"));
    m_gerador.EscreverGrupo(QStringLiteral("/Integrador"));
}

void TParametro::Gerar(const QString &Nome, const QString &Valor, TfscFormatoCampo Formato, bool TratarTexto)
{
    m_gerador.EscreverGrupo(QStringLiteral("Parametro"));
    m_gerador.EscreverCampo(TfscFormatoCampo::fcTexto, QString(), QStringLiteral("Nome"), 1, 99, 1, Nome,
                            QStringLiteral("Nome do Parâmetro"));
    // A value with CDATA is inserted raw inside Valor, so the field writer does not escape its
    // markers.
    if (Valor.contains(QLatin1String("<![CDATA["))) {
        m_gerador.InserirXML(QStringLiteral("<Valor>") + Valor + QStringLiteral("</Valor>"));
    } else {
        m_gerador.EscreverCampo(Formato, QString(), QStringLiteral("Valor"), 1, 99, 1, Valor,
                                QStringLiteral("Valor do Parâmetro"), TratarTexto);
    }
    m_gerador.EscreverGrupo(QStringLiteral("/Parametro"));
}

// The command object gets the default folders before any setter can change them, and Limpar then
// empties the request fields.
TFiscalIntegrador::TFiscalIntegrador() : m_comando(std::make_unique<TComandoIntegrador>(*this))
{
    m_comando->SetPastaInput(PastaInputPadrao());
    m_comando->SetPastaOutput(PastaOutputPadrao());
    Limpar();
}

TFiscalIntegrador::~TFiscalIntegrador() = default;

QString TFiscalIntegrador::PastaInputPadrao()
{
    return PastaWine(QStringLiteral("Input"));
}

QString TFiscalIntegrador::PastaOutputPadrao()
{
    return PastaWine(QStringLiteral("Output"));
}

QString TFiscalIntegrador::PastaInput() const
{
    return m_comando->PastaInput();
}

void TFiscalIntegrador::SetPastaInput(const QString &AValue)
{
    m_comando->SetPastaInput(AValue);
}

QString TFiscalIntegrador::PastaOutput() const
{
    return m_comando->PastaOutput();
}

void TFiscalIntegrador::SetPastaOutput(const QString &AValue)
{
    m_comando->SetPastaOutput(AValue);
}

int TFiscalIntegrador::Timeout() const
{
    return m_comando->Timeout;
}

void TFiscalIntegrador::SetTimeout(int AValue)
{
    m_comando->Timeout = AValue;
}

bool TFiscalIntegrador::ErroTimeout() const
{
    return m_comando->ErroTimeout;
}

void TFiscalIntegrador::NomeMetodo(const QString &Nome, bool Homologacao)
{
    // A name "X" in homologation becomes "HX".
    m_metodo = Homologacao ? QStringLiteral("H") + Nome : Nome;
}

void TFiscalIntegrador::Limpar()
{
    // Leaves Respostas and the command's folders and time-out untouched.
    NumeroSessao = 0;
    m_metodo.clear();
    NomeComponente.clear();
    Parametros.clear();
}

void TFiscalIntegrador::GravarLog(const QString &Mensagem)
{
    // Starts false, so without a handler every line goes to the file whenever ArqLOG is set.
    bool tratado = false;
    if (OnGravarLog)
        OnGravarLog(Mensagem, tratado);
    if (tratado || ArqLOG.isEmpty())
        return;
    QFile arquivo(ArqLOG);
    // The file is reopened in append mode for each line; a line is dropped when it cannot be
    // opened.
    if (arquivo.open(QIODevice::Append | QIODevice::WriteOnly)) {
        const QString linha = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yy hh:mm:ss:zzz"))
            + QStringLiteral(" - ") + Mensagem + QStringLiteral("\r\n");
        arquivo.write(linha.toUtf8());
    }
}

void TFiscalIntegrador::Falhar(const QString &Mensagem)
{
    GravarLog(QStringLiteral("EIntegradorException: ") + Mensagem);
    throw EIntegradorException(Mensagem);
}

QString TFiscalIntegrador::GerarXMLComando()
{
    TGerador gerador;
    gerador.Opcoes.IdentarXML = false;
    TMetodo metodo(gerador);
    TParametro parametro(gerador);
    metodo.Abrir(NumeroSessao, NomeComponente, m_metodo);
    // Only the first "=" splits, so "a=b=c" gives name "a" and value "b=c". An entry without "="
    // becomes a parameter with an empty value.
    for (const QString &entrada : std::as_const(Parametros)) {
        const qsizetype igual = entrada.indexOf(u'=');
        parametro.Gerar(igual < 0 ? entrada : entrada.left(igual), igual < 0 ? QString() : entrada.mid(igual + 1));
    }
    metodo.Fechar();
    return gerador.ArquivoFormatoXML;
}

QString TFiscalIntegrador::Enviar(bool AdicionarNumeroSessao)
{
    Respostas.clear();
    m_comando->Limpar();

    // bounded(999999) yields 0 to 999998. A handler may replace the number, but a result of 0 or
    // less falls back to the random value.
    const int aleatorio = static_cast<int>(QRandomGenerator::global()->bounded(999999));
    NumeroSessao = aleatorio;
    if (OnGetNumeroSessao)
        OnGetNumeroSessao(NumeroSessao);
    if (NumeroSessao <= 0)
        NumeroSessao = aleatorio;
    // Prepended on every send, so Parametros kept between sends gains one more numeroSessao entry
    // each time unless Limpar runs in between.
    if (AdicionarNumeroSessao)
        Parametros.prepend(QStringLiteral("numeroSessao=") + QString::number(NumeroSessao));

    const QString xml = GerarXMLComando();
    // The XML is built before the name is checked, but the empty-name failure is raised before
    // anything is sent or logged.
    if (m_metodo.isEmpty())
        Falhar(QStringLiteral("NomeMetodo não definido"));

    // The command name is the method, "-", and the local time as yyyyMMddhhmmss.
    const QString comando = m_metodo + u'-' + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"));
    const QString sessao = QStringLiteral("Sessão: ") + QString::number(NumeroSessao);
    GravarLog(sessao + QStringLiteral(", Dados: ") + xml);
    QString resposta = m_comando->EnviarComando(NumeroSessao, comando, m_comando->Timeout, xml);
    GravarLog(sessao + QStringLiteral(", Resposta: ") + resposta);

    // Raises with the command's own error text when it has one, else with a fixed message.
    if (resposta.isEmpty())
        Falhar(m_comando->Erro.isEmpty() ? QStringLiteral("Sem resposta do Integrador") : m_comando->Erro);
    // Removes the two characters only at the very start of the answer.
    if (resposta.startsWith(QLatin1String("\\\"")))
        resposta.remove(0, 2);
    // Empty fields between consecutive "|" are kept as empty entries.
    Respostas = resposta.split(u'|');
    return resposta;
}
