/*
 * Assembles and sends an e-mail. Recipients and attachments accumulate in an owned MimeMessage,
 * while sender, subject, bodies and SMTP settings are public fields read only by Send. Send works
 * on a copy of the message, so recipients and attachments stay for later sends until Clear or
 * ClearAttachments.
 */
#include "fiscal/dfe/uFiscalMail.h"

#include "platform/base/Exception.h"
#include "platform/net/MimeMessage.h"

#include <QFileInfo>
#include <QIODevice>
#include <QRegularExpression>

TFiscalMail::TFiscalMail() : m_mensagem(std::make_unique<MimeMessage>())
{
}

TFiscalMail::~TFiscalMail() = default;

// Resets the message and texts but keeps the sender and server settings.
void TFiscalMail::Clear()
{
    *m_mensagem = MimeMessage();
    Subject.clear();
    Body.clear();
    AltBody.clear();
}

void TFiscalMail::AddAddress(const QString &Email, const QString &Nome)
{
    // The address is trimmed and the name kept as given; repeated addresses are appended again.
    m_mensagem->to.append({Nome, Email.trimmed()});
}

void TFiscalMail::AddCC(const QString &Email, const QString &Nome)
{
    m_mensagem->cc.append({Nome, Email.trimmed()});
}

void TFiscalMail::AddBCC(const QString &Email, const QString &Nome)
{
    m_mensagem->bcc.append({Nome, Email.trimmed()});
}

void TFiscalMail::AddReplyTo(const QString &Email, const QString &Nome)
{
    m_mensagem->replyTo.append({Nome, Email.trimmed()});
}

void TFiscalMail::ClearAttachments()
{
    m_mensagem->attachments.clear();
}

void TFiscalMail::AddAttachment(const QString &Arquivo, const QString &Nome)
{
    m_mensagem->attachFile(Arquivo, Nome);
}

// Copies the whole stream from its start at call time, not at Send, then restores the caller's
// position. A null stream adds nothing.
void TFiscalMail::AddAttachment(QIODevice *Stream, const QString &Nome)
{
    if (!Stream)
        return;
    const qint64 posicao = Stream->pos();
    Stream->seek(0);
    m_mensagem->attachments.append({Nome, QByteArray(), Stream->readAll()});
    Stream->seek(posicao);
}

void TFiscalMail::Send()
{
    MimeMessage mensagem = *m_mensagem;
    mensagem.from = {FromName, From.trimmed()};
    mensagem.subject = Subject;
    // An AltBody that is empty or equal to Body gives a single plain-text body. Otherwise Body is
    // sent as HTML with AltBody as the plain alternative.
    if (!AltBody.isEmpty() && AltBody != Body) {
        mensagem.htmlBody = Body;
        mensagem.textBody = AltBody;
    } else {
        mensagem.textBody = Body;
    }
    SmtpClient::Settings servidor;
    servidor.host = Host;
    servidor.port = Port;
    servidor.security = Seguranca;
    servidor.username = Username;
    servidor.password = Password;
    servidor.caFile = ArquivoCA;
    servidor.timeoutMs = TimeOut;
    SmtpClient cliente(servidor);
    cliente.OnLog = OnLog;
    cliente.send(mensagem);
}

// Line-break tags (br and closing p, div, tr and li) become CR LF, every other tag is removed,
// then five entities are decoded. "&amp;" goes last, so "&amp;lt;" yields "&lt;" and not "<".
QString TFiscalMail::RemoverMarcacao(const QString &Html)
{
    static const QRegularExpression quebras(QStringLiteral("<\\s*(br|/p|/div|/tr|/li)\\s*/?\\s*>"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression marcas(QStringLiteral("<[^>]*>"));
    QString texto = Html;
    texto.replace(quebras, QStringLiteral("\r\n"));
    texto.remove(marcas);
    texto.replace(QLatin1String("&nbsp;"), QLatin1String(" "))
        .replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
    return texto;
}
