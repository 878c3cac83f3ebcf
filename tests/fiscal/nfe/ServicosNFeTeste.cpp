/*
 * Builds the fixture declared in ServicosNFeTeste.h: a temporary program folder, announced through
 * OVANI_PROGRAM_DIR, with the test authority's endpoint table beside it, the component configured
 * against that authority, and the save folders under the program folder.
 */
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

#include "support/ServicosFiscaisTeste.h"
#include "support/TestCertificates.h"

#include <QFile>

// pastaPrograma can read programa.path() here only because programa is declared before it and so
// is built first.
ServicosNFeTeste::ServicosNFeTeste() : pastaPrograma("OVANI_PROGRAM_DIR", QFile::encodeName(programa.path()))
{
    // The endpoint table is written before Configurar, which prepares the component to work
    // against it.
    sefaz.GravarTabelaServicos(programa.path());
    ServicosFiscaisTeste::Configurar(fiscal, sefaz.ArquivoCA(), programa.file(QStringLiteral("Docs")), log, tratarErros);
    TConfiguracoesNFe &conf = fiscal.Configuracoes();
    conf.Arquivos().PathNFe = programa.file(QStringLiteral("NFe/Emitidas"));
    conf.Arquivos().PathEvento = programa.file(QStringLiteral("NFe/Eventos"));
    conf.Arquivos().PathInu = programa.file(QStringLiteral("NFe/Inutilizadas"));
}

NotaFiscal &ServicosNFeTeste::NovaNota(int Numero)
{
    NotaFiscal &nota = fiscal.NotasFiscais().Add();
    TNFe &nfe = nota.NFe();
    NFeBase(nfe);
    nfe.emit.CNPJCPF = QString::fromLatin1(TestCertificates::kCNPJ);
    nfe.ide.nNF = Numero;
    // cNF is derived from the number, so invoice 1401 gets 10001401 and each number gets its own
    // code.
    nfe.ide.cNF = 10000000 + Numero;
    // Issue and departure are today at 10:30, using the same value.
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
    return ServicosFiscaisTeste::LerArquivo(Caminho);
}

QStringList ServicosNFeTeste::ArquivosEm(const QString &Pasta) const
{
    return ServicosFiscaisTeste::ArquivosEm(programa.file(Pasta));
}
