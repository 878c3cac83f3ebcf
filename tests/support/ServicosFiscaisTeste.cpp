/*
 * Helpers for fiscal-document tests. One sets up a fiscal component for the test homologation
 * environment and collects its log lines. The other two read a file as text and list the files
 * under a folder.
 */
#include "ServicosFiscaisTeste.h"

#include "FiscalFixtures.h"
#include "TestCertificates.h"

#include "fiscal/dfe/DFeSSL.h"
#include "fiscal/dfe/uArquivosConf.h"
#include "fiscal/dfe/uCertificadosConf.h"
#include "fiscal/dfe/uConfiguracoes.h"
#include "fiscal/dfe/uFiscalDFe.h"
#include "fiscal/dfe/uGeralConf.h"
#include "fiscal/dfe/uTimeZoneConf.h"
#include "fiscal/dfe/uWebServicesConf.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace ServicosFiscaisTeste {

void Configurar(TFiscalDFe &Fiscal, const QString &ArquivoCA, const QString &PastaSalvar, QStringList &Log,
                const bool &TratarErros)
{
    TConfiguracoes &conf = Fiscal.Configuracoes();
    conf.Geral().SetSSLLib(libOpenSSL);
    conf.Geral().Salvar = false;
    // The client certificate comes from the test PFX and its password.
    conf.Certificados().SetDadosPFX(TestCertificates::Instancia().clientePfx);
    conf.Certificados().SetSenha(QString::fromUtf8(TestCertificates::kSenha));
    conf.WebServices().SetUF(QStringLiteral("SP"));
    conf.WebServices().Ambiente = TfscTipoAmbiente::taHomologacao;
    conf.WebServices().SetTimeOut(5000);
    conf.WebServices().TimeZoneConf.setModoDeteccao(TTimeZoneModoDeteccao::tzUF);
    conf.Arquivos().SetPathSchemas(FiscalFixtures::PastaSchemas());
    conf.Arquivos().SetPathSalvar(PastaSalvar);
    Fiscal.SSL().SetArquivoCA(ArquivoCA);
    // The handler holds references to Log and TratarErros, so both must outlive every log call. A
    // line counts as handled only when TratarErros is true at that moment and the line starts with
    // "ERRO: ".
    Fiscal.OnGerarLog = [&Log, &TratarErros](const QString &linha, bool &tratado) {
        Log.append(linha);
        tratado = TratarErros && linha.startsWith(QLatin1String("ERRO: "));
    };
}

QString LerArquivo(const QString &Caminho)
{
    QFile arquivo(Caminho);
    // A file that cannot be opened reads as an empty string.
    return arquivo.open(QIODevice::ReadOnly) ? QString::fromUtf8(arquivo.readAll()) : QString();
}

QStringList ArquivosEm(const QString &Pasta)
{
    QStringList lista;
    const QDir base(Pasta);
    QDirIterator it(base.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        lista.append(base.relativeFilePath(it.next()));
    lista.sort();
    return lista;
}

} // namespace ServicosFiscaisTeste
