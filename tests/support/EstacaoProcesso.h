#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

// A workstation program of the several-workstations tests (beside the test
// executable) in a process of its own, talked with a line at a time.
class EstacaoProcesso {
public:
    EstacaoProcesso(const QString &programa, const QStringList &argumentos)
    {
        m_processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_processo.start(QCoreApplication::applicationDirPath() + QStringLiteral("/") + programa, argumentos);
    }
    ~EstacaoProcesso()
    {
        m_processo.closeWriteChannel();
        if (!m_processo.waitForFinished(10000))
            m_processo.kill();
    }
    EstacaoProcesso(const EstacaoProcesso &) = delete;
    EstacaoProcesso &operator=(const EstacaoProcesso &) = delete;

    // The lines it writes before `ultima` (its messages), or "sem resposta".
    QStringList ate(const QString &ultima)
    {
        QStringList linhas;
        for (QString linha = this->linha(); linha != ultima; linha = this->linha()) {
            if (linha.isEmpty())
                return linhas << QStringLiteral("sem resposta");
            linhas << linha;
        }
        return linhas;
    }
    // Sends a command and returns the line that answers it.
    QString comando(const QByteArray &comando)
    {
        enviar(comando);
        return linha();
    }
    // The next line it writes ("" after a long silence or its end).
    QString linha()
    {
        while (!m_processo.canReadLine())
            if (!m_processo.waitForReadyRead(120000))
                return QString();
        return QString::fromUtf8(m_processo.readLine()).trimmed();
    }
    void enviar(const QByteArray &linha) { m_processo.write(linha + "\n"); }

private:
    QProcess m_processo;
};
