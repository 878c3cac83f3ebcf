// The commercial data module: its creation and the pieces every table group
// shares. The datasets are declared by table group in udtmOvaniCadastros.cpp
// (registrations), udtmOvaniDocumentos.cpp (documents, stock movements,
// receivables and views) and udtmOvaniVendas.cpp (the sale and its rules).

#include "data/udtmOvani.h"

#include "core/udtmSistema.h"
#include "platform/base/Exception.h"

TdtmOvani *dtmOvani()
{
    return InstanciaGlobal<TdtmOvani>::atual();
}

Connection &TdtmOvani::conexao()
{
    TdtmSistema *sistema = dtmSistema();
    if (!sistema)
        throw Exception(QStringLiteral("O módulo de dados do sistema não foi criado."));
    return sistema->IBODatabase;
}

TdtmOvani::TdtmOvani(QObject *owner) : QObject(owner)
{
    setObjectName(QStringLiteral("dtmOvani"));
    prepararCadastros();
    prepararProdutos();
    prepararDocumentosVenda();
    prepararVendas();
    prepararDocumentosCompra();
    prepararMovimentosEstoque();
    prepararRecebimentos();
    DataModuleCreate();
}

TdtmOvani::~TdtmOvani() = default;

Dataset &TdtmOvani::configuracao()
{
    if (!tblConfiguracao.Active())
        tblConfiguracao.Open();
    return tblConfiguracao;
}

std::function<QVariant()> TdtmOvani::padraoConfiguracao(const QString &campo)
{
    return [this, campo]() -> QVariant {
        const Field &valor = configuracao().FieldByName(campo);
        if (campo.startsWith(QStringLiteral("ID_")) && valor.AsInteger() == 0)
            return QVariant();
        return valor.Value();
    };
}
