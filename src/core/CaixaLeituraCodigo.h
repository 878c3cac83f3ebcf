#pragma once

#include <QLineEdit>

#include <functional>
#include <optional>

// The code-reading box beside a document's items grid: a code typed or read
// by a barcode scanner, then Enter (or leaving the box), is looked up by the
// lookup the window plugs in (the products' EAN, then stock code, then
// maker's code: ProdutoPorCodigo of the data layer). A code found goes to
// the window's handler and the box is cleared for the next one; an unknown
// code beeps, shows "CÓDIGO NÃO CADASTRADO", and the box is cleared and
// keeps the focus. A blank box does nothing.
//
//   edtCodigo = new CaixaLeituraCodigo(pagina);
//   edtCodigo->setObjectName("edtCodigoBarras");
//   edtCodigo->Procurar = [](const QString &codigo) { return ProdutoPorCodigo(codigo); };
//   edtCodigo->Encontrado = [this](int idProduto) { adicionarItem(idProduto); };
class CaixaLeituraCodigo : public QLineEdit {
    Q_OBJECT
public:
    explicit CaixaLeituraCodigo(QWidget *parent = nullptr);

    std::function<std::optional<int>(const QString &codigo)> Procurar;
    std::function<void(int id)> Encontrado;

    // Reads the box's text now (what Enter does); whether a code was found.
    bool Ler();

    static QString TextoNaoCadastrado();

private:
    bool m_lendo = false;
};
