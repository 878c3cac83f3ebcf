#pragma once

#include "support/JanelasCadastroTestSupport.h"

#include "core/EncryptIt.h"
#include "core/uRegistrySetting.h"
#include "data/pdv/IntercambioPdv.h"
#include "platform/base/Win1252.h"
#include "platform/files/PlanilhaXls.h"
#include "support/TempDir.h"
#include "support/TestCertificates.h"

#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QRadioButton>

// The exchange windows' tests: the program's modules over a fresh database,
// a point of sale and the company's mail account, folders of their own.
class IntercambioTest : public JanelasCadastroTest {
protected:
    void SetUp() override
    {
        JanelasCadastroTest::SetUp();
        // The point of sale "PDV Centro": its mail account, stock place and
        // id range (1000 to 1999).
        executar(QStringLiteral("INSERT INTO OVN_ESTOQUES (ID_ESTOQUE, TX_DESCRICAO, ID_CENTROCUSTO) VALUES (7, 'Loja Centro', NULL)"));
        executar(QStringLiteral(
            "INSERT INTO OVN_PONTOSVENDA (ID_PONTOVENDA, TX_NOME, TX_EMAIL_CONTA, ID_ESTOQUE, ID_CODIGO_INICIAL, ID_CODIGO_FINAL) "
            "VALUES (3, 'PDV Centro', 'pdv.centro@exemplo.com.br', 7, 1000, 1999)"));
        executar(QStringLiteral("INSERT INTO OVN_PONTOSVENDA (ID_PONTOVENDA, TX_NOME, TX_EMAIL_CONTA, ID_CODIGO_INICIAL, "
                                "ID_CODIGO_FINAL) VALUES (4, 'PDV Sem Estoque', 'pdv.sul@exemplo.com.br', 2000, 2999)"));
        dtmOvani()->tblPontosVenda.Close();
    }

    // The mail servers of the company on loopback, the test CA trusted.
    void contaEmailEmpresa(int portaSmtp, int portaPop, const QByteArray &usuario, const QByteArray &senha)
    {
        executar(QStringLiteral("UPDATE SIS_EMPRESA SET TX_NOME = 'Loja Exemplo', TX_EMAIL_CONTA = 'loja@exemplo.com.br', "
                                "TX_EMAIL_SMTP = '127.0.0.1', TX_EMAIL_POP = '127.0.0.1', TX_EMAIL_SMTP_PORTA = %1, "
                                "TX_EMAIL_POP_PORTA = %2, TX_EMAIL_USUARIO = '%3', TX_EMAIL_SENHA = '%4'")
                     .arg(portaSmtp)
                     .arg(portaPop)
                     .arg(QString::fromLatin1(usuario), QString::fromLatin1(senha)));
        dtmSistema()->tblEmpresa.Close();
        TestCertificates::Gravar(caminhoPrograma() + QStringLiteral("ca-email.pem"), TestCertificates::Instancia().caPem);
        escreverIni(iniPadrao() + QStringLiteral("[Email]\nArquivoCA=ca-email.pem\n"));
    }

    void escolherTipo(const QString &tipo) { achar<QRadioButton>(QStringLiteral("rdgTipo") + tipo)->click(); }

    QString memo() { return achar<QPlainTextEdit>(QStringLiteral("memOutput"))->toPlainText(); }

    // The unscrambled bytes of an exchange file.
    static QByteArray aberto(const QString &caminho)
    {
        TempDir temporaria;
        DecryptFile(caminho, temporaria.file(QStringLiteral("x")), IntercambioPdv::ChaveArquivos);
        QFile arquivo(temporaria.file(QStringLiteral("x")));
        EXPECT_TRUE(arquivo.open(QIODevice::ReadOnly)) << caminho.toStdString();
        return arquivo.readAll();
    }

    static QStringList arquivos(const QString &pasta)
    {
        return QDir(pasta).entryList(QDir::Files, QDir::Name);
    }
};
