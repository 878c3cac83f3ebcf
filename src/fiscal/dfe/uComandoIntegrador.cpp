/*
 * Runs one command by exchanging files with the Integrador. EnviarComando writes the XML into the
 * input folder as a .tmp file renamed to .xml, then polls the output folder for an .xml whose
 * Identificador/Valor equals the session number. While no answer has come, a request file that is
 * still in place is rewritten under a new name every IntervaloReenvio milliseconds, until the
 * timeout. The matched answer file is deleted and parsed into TIntegradorResposta, and the content
 * of its retorno or Resposta element is returned. Failures are logged through the owner and thrown
 * as EComandoIntegradorException.
 */
#include "fiscal/dfe/uComandoIntegrador.h"

#include "fiscal/dfe/uArquivosConf.h"
#include "fiscal/dfe/uFiscalIntegrador.h"
#include "fiscal/dfe/uLeitor.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <thread>

namespace {

void Dormir(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// The raw content of the first element of that name; empty when absent.
QString ConteudoElemento(const QString &texto, const QString &tag, bool &encontrado)
{
    // Only an opening tag without attributes matches, in any case, and the closing tag is searched
    // from that point. Example: in "<a><retorno>X</retorno></a>", inicio=3, the opening is 9 long
    // and fim=13, so the result is mid(12, 1) = "X".
    const QString abertura = u'<' + tag + u'>';
    const qsizetype inicio = texto.indexOf(abertura, 0, Qt::CaseInsensitive);
    const qsizetype fim = inicio < 0 ? -1 : texto.indexOf(QStringLiteral("</") + tag + u'>', inicio, Qt::CaseInsensitive);
    encontrado = inicio >= 0 && fim >= 0;
    return encontrado ? texto.mid(inicio + abertura.size(), fim - inicio - abertura.size()) : QString();
}

QString LerTexto(const QString &arquivo)
{
    // Up to five attempts 500 ms apart, in case the file cannot be opened yet; after the fifth
    // failure an empty text is returned.
    for (int tentativa = 0; tentativa < 5; ++tentativa) {
        if (tentativa > 0)
            Dormir(500);
        QFile leitura(arquivo);
        if (leitura.open(QIODevice::ReadOnly))
            return QString::fromUtf8(leitura.readAll());
    }
    return QString();
}

} // namespace

void TIntegradorResposta::LerResposta(const QString &Texto)
{
    TLeitor leitor;
    leitor.Arquivo = Texto;
    // Without an Integrador group nothing is read, so the fields keep the values Limpar gave them:
    // 0 and empty.
    if (leitor.ExtrairGrupo(1, QStringLiteral("Integrador")).isEmpty())
        return;
    if (!leitor.ExtrairGrupo(2, QStringLiteral("Identificador")).isEmpty())
        Identificador = static_cast<int>(leitor.LerCampo(TfscFormatoCampo::fcInteiro, QStringLiteral("Valor")).toLongLong());
    if (!leitor.ExtrairGrupo(2, QStringLiteral("IntegradorResposta")).isEmpty()) {
        Codigo = leitor.LerCampo(TfscFormatoCampo::fcTexto, QStringLiteral("Codigo")).toString();
        Valor = leitor.LerCampo(TfscFormatoCampo::fcTexto, QStringLiteral("Valor")).toString();
    }
}

void TIntegradorResposta::Limpar()
{
    Identificador = 0;
    Codigo.clear();
    Valor.clear();
}

void TComandoIntegrador::SetPastaInput(const QString &AValue)
{
    // The comparison uses the raw value, so a folder that differs from the stored one only by its
    // trailing "/" is normalised again to the same stored value.
    if (AValue != m_pastaInput)
        m_pastaInput = PathComBarra(AValue);
}

void TComandoIntegrador::SetPastaOutput(const QString &AValue)
{
    if (AValue != m_pastaOutput)
        m_pastaOutput = PathComBarra(AValue);
}

void TComandoIntegrador::Limpar()
{
    Erro.clear();
    ErroTimeout = false;
    Resposta.clear();
    m_resposta.Limpar();
}

void TComandoIntegrador::Falhar(const QString &Mensagem)
{
    m_owner.GravarLog(QStringLiteral("EComandoIntegradorException: ") + Mensagem);
    throw EComandoIntegradorException(Mensagem);
}

QString TComandoIntegrador::CriarArquivo(const QString &NomeArquivo, const QString &XML)
{
    // The content is written as .tmp and then renamed to .xml, so no half-written .xml appears. An
    // existing .xml of that name is removed first because QFile::rename does not overwrite.
    const QString temporario = NomeArquivo + QStringLiteral(".tmp");
    const QString final = NomeArquivo + QStringLiteral(".xml");
    m_owner.GravarLog(QStringLiteral("Criando arquivo: ") + temporario);
    QDir().mkpath(QFileInfo(temporario).absolutePath());
    {
        QFile arquivo(temporario);
        if (arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
            arquivo.write(XML.toUtf8());
    }
    // Success is judged only by whether the .tmp file exists.
    if (!QFile::exists(temporario))
        Falhar(QStringLiteral("Erro ao criar o arquivo: ") + temporario);
    m_owner.GravarLog(QStringLiteral("Renomeando arquivo: ") + temporario + QStringLiteral(" para: ") + final);
    QFile::remove(final);
    if (!QFile::rename(temporario, final)) {
        // On a failed rename the .tmp is removed so no request stays behind, and then Falhar
        // throws.
        QFile::remove(temporario);
        Falhar(QStringLiteral("Erro ao renomear o arquivo: ") + temporario + QStringLiteral(" para: ") + final);
    }
    return final;
}

void TComandoIntegrador::ApagarArquivo(const QString &NomeArquivo, const QString &TextoLog)
{
    m_owner.GravarLog(TextoLog + NomeArquivo);
    QFile::remove(NomeArquivo);
}

QString TComandoIntegrador::AguardarResposta(int NumeroSessao)
{
    m_owner.GravarLog(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))
                      + QStringLiteral(" - AguardaArqResposta, sessao: ") + QString::number(NumeroSessao));
    // The list is taken before the 50 ms pause, so a file that arrives during the pause is seen at
    // the next poll. Files with another session number are left in place.
    const QStringList arquivos = QDir(m_pastaOutput).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
    Dormir(50);
    const QString numero = QString::number(NumeroSessao);
    for (const QString &nome : arquivos) {
        const QString caminho = m_pastaOutput + nome;
        const QString texto = LerTexto(caminho);
        TLeitor leitor;
        leitor.Arquivo = texto;
        if (leitor.ExtrairGrupo(1, QStringLiteral("Identificador")).isEmpty())
            continue;
        // The comparison is on trimmed text, so session 7 matches Valor " 7 " but not "07".
        if (leitor.LerCampo(TfscFormatoCampo::fcTexto, QStringLiteral("Valor")).toString().trimmed() != numero)
            continue;
        // The answer file is removed once matched, so it is consumed only once.
        QFile::remove(caminho);
        return texto.trimmed();
    }
    return QString();
}

QString TComandoIntegrador::EnviarComando(int NumeroSessao, const QString &NomeComando, int ATimeout, const QString &XML)
{
    Limpar();
    // Example: input "C:/in/", command "EnviarDados", session 12 gives base "C:/in/enviardados-12"
    // and request "C:/in/enviardados-12.xml".
    const QString base = m_pastaInput + NomeComando.toLower() + u'-' + QString::number(NumeroSessao);
    QString arquivo = CriarArquivo(base, XML);

    // ATimeout below 1 falls back to Timeout, and the result is raised to at least TimeoutMinimo.
    // Example: ATimeout 0, Timeout 30, TimeoutMinimo 5 gives 30 s, so the limit is 30000 ms.
    const int segundos = std::max(ATimeout >= 1 ? ATimeout : Timeout, m_owner.TimeoutMinimo);
    const qint64 limite = static_cast<qint64>(segundos) * 1000;
    QElapsedTimer relogio;
    relogio.start();
    qint64 proximoReenvio = m_owner.IntervaloReenvio;

    QString resposta = AguardarResposta(NumeroSessao);
    while (resposta.isEmpty() && relogio.elapsed() < limite) {
        Dormir(100);
        resposta = AguardarResposta(NumeroSessao);
        // When a resend is due, the next deadline is set first, whether or not the file is
        // rewritten. A rewrite gets an HHmmss suffix, e.g. enviardados-12-142305.xml.
        if (resposta.isEmpty() && relogio.elapsed() >= proximoReenvio) {
            proximoReenvio = relogio.elapsed() + m_owner.IntervaloReenvio;
            if (QFile::exists(arquivo)) {
                // Not taken by the Integrador: written again under a new name.
                ApagarArquivo(arquivo, QStringLiteral("Apagando arquivo não processado: "));
                arquivo = CriarArquivo(base + u'-' + QTime::currentTime().toString(QStringLiteral("HHmmss")), XML);
            }
        }
    }
    // Whatever request file remains, the original or a rewrite, is removed whether or not an
    // answer came.
    if (QFile::exists(arquivo))
        ApagarArquivo(arquivo, QStringLiteral("Apagando arquivo: "));
    if (resposta.isEmpty()) {
        // ErroTimeout is set before the throw so the caller can tell a timeout from other
        // failures.
        ErroTimeout = true;
        Falhar(QStringLiteral("Sem Resposta do Integrador"));
    }

    m_owner.GravarLog(QStringLiteral("RespostaIntegrador: ") + resposta);
    Resposta = resposta;
    m_resposta.LerResposta(resposta);
    // With code "EE" the whole answer is returned, and neither retorno nor Erro is extracted.
    if (m_resposta.Codigo == QLatin1String("EE"))
        return resposta;
    bool achou = false;
    // retorno takes precedence over Resposta. When neither exists and there is no Erro group, the
    // whole answer is the result. When only Erro exists, the result is empty and Erro holds the
    // group.
    QString resultado = ConteudoElemento(resposta, QStringLiteral("retorno"), achou);
    if (!achou)
        resultado = ConteudoElemento(resposta, QStringLiteral("Resposta"), achou);
    TLeitor leitor;
    leitor.Arquivo = resposta;
    Erro = leitor.ExtrairGrupo(1, QStringLiteral("Erro"));
    if (!achou && Erro.isEmpty())
        resultado = resposta;
    return resultado;
}
