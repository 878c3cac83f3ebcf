#pragma once

#include "fiscal/dfe/uArquivosConf.h"
#include "fiscal/dfe/uConfiguracoes.h"
#include "fiscal/dfe/uGeralConf.h"
#include "fiscal/dfe/uWebServicesConf.h"

#include <QString>

#include <memory>

// The settings tree of a document kind: the framework's tree whose general
// and file branches are the kind's own (TGeralTipo, TArquivosTipo, each made
// from the tree), reached typed, with the kind's INI section and endpoint
// table.
template <typename TGeralTipo, typename TArquivosTipo> class TConfiguracoesDFe : public TConfiguracoes {
public:
    TGeralTipo &Geral() const { return static_cast<TGeralTipo &>(TConfiguracoes::Geral()); }
    TArquivosTipo &Arquivos() const { return static_cast<TArquivosTipo &>(TConfiguracoes::Arquivos()); }

protected:
    // AOwner as for TConfiguracoes; Sessao the INI section, RecursoServicos
    // the name of the endpoint table.
    TConfiguracoesDFe(TFiscalComponent *AOwner, const QString &Sessao, const QString &RecursoServicos)
        : TConfiguracoes(AOwner)
    {
        SessaoIni = Sessao;
        WebServices().NomeRecurso = RecursoServicos;
    }

    std::unique_ptr<TGeralConf> CreateGeralConf() override { return std::make_unique<TGeralTipo>(*this); }
    std::unique_ptr<TArquivosConf> CreateArquivosConf() override { return std::make_unique<TArquivosTipo>(*this); }
};
