#include "ServicosNFeTeste.h"

#include "NFeFabrica.h"

#include "fiscal/dfe/DFeSSL.h"
#include "fiscal/dfe/fscDataHora.h"
#include "fiscal/dfe/uCertificadosConf.h"
#include "fiscal/dfe/uTimeZoneConf.h"
#include "fiscal/dfe/uWebServicesConf.h"
#include "fiscal/nfe/uConfiguracoesNFe.h"
#include "fiscal/nfe/uNFe.h"
#include "fiscal/nfe/uNotasFiscais.h"

#include "support/FiscalFixtures.h"
#include "support/TestCertificates.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

ServicosNFeTeste::ServicosNFeTeste() : pastaPrograma("OVANI_PROGRAM_DIR", QFile::encodeName(programa.path()))
{
    sefaz.GravarTabelaServicos(programa.path());
    TConfiguracoesNFe &conf = fiscal.Configuracoes();
    conf.Geral().SetSSLLib(libOpenSSL);
    conf.Geral().Salvar = false;
    conf.Certificados().SetDadosPFX(TestCertificates::Instancia().clientePfx);
    conf.Certificados().SetSenha(QString::fromUtf8(TestCertificates::kSenha));
    conf.WebServices().SetUF(QStringLiteral("SP"));
    conf.WebServices().Ambiente = TfscTipoAmbiente::taHomologacao;
    conf.WebServices().SetTimeOut(5000);
    conf.WebServices().TimeZoneConf.setModoDeteccao(TTimeZoneModoDeteccao::tzUF);
    conf.Arquivos().SetPathSchemas(FiscalFixtures::PastaSchemas());
    conf.Arquivos().PathNFe = programa.file(QStringLiteral("NFe/Emitidas"));
    conf.Arquivos().PathEvento = programa.file(QStringLiteral("NFe/Eventos"));
    conf.Arquivos().PathInu = programa.file(QStringLiteral("NFe/Inutilizadas"));
    conf.Arquivos().SetPathSalvar(programa.file(QStringLiteral("Docs")));
    fiscal.SSL().SetArquivoCA(sefaz.ArquivoCA());
    fiscal.OnGerarLog = [this](const QString &linha, bool &tratado) {
        log.append(linha);
        tratado = tratarErros && linha.startsWith(QLatin1String("ERRO: "));
    };
}

NotaFiscal &ServicosNFeTeste::NovaNota(int Numero)
{
    NotaFiscal &nota = fiscal.NotasFiscais().Add();
    TNFe &nfe = nota.NFe();
    NFeBase(nfe);
    nfe.emit.CNPJCPF = QString::fromLatin1(TestCertificates::kCNPJ);
    nfe.ide.nNF = Numero;
    nfe.ide.cNF = 10000000 + Numero;
    nfe.ide.dEmi = DataHoraFiscal(QDate::currentDate(), QTime(10, 30));
    nfe.ide.dSaiEnt = nfe.ide.dEmi;
    return nota;
}

QString ServicosNFeTeste::ArquivoDaNota(const NotaFiscal &Nota) const
{
    return Nota.CalcularNomeArquivoCompleto();
}

QString ServicosNFeTeste::LerArquivo(const QString &Caminho) const
{
    QFile arquivo(Caminho);
    return arquivo.open(QIODevice::ReadOnly) ? QString::fromUtf8(arquivo.readAll()) : QString();
}

QStringList ServicosNFeTeste::ArquivosEm(const QString &Pasta) const
{
    QStringList lista;
    const QDir base(programa.file(Pasta));
    QDirIterator it(base.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        lista.append(base.relativeFilePath(it.next()));
    lista.sort();
    return lista;
}
