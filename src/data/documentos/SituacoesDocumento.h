#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

// The statuses of a kind of document, declared once: each one-letter code
// (TP_SITUACAO) with its caption, in the order the status combo lists them,
// and the letters the selection page and the report's filter offer, in
// their order. Every place that shows or filters a status reads them here:
//
//   cmbSituacao->SetItems(SituacoesPedido().Legendas(), SituacoesPedido().Letras());
//   PaginaSelecaoDocumento selecao(pagina, clientes, SituacoesPedido().Filtro(), ...);
class SituacoesDocumento {
public:
    struct Situacao {
        QString letra;
        QString legenda;
        // The caption a listing of the documents shows, when not the same.
        QString legendaListagem = QString();
    };
    // `filtro`: the letters the filters offer, in their order (empty: every
    // status, in the combo's order).
    explicit SituacoesDocumento(std::vector<Situacao> situacoes, const QString &filtro = QString());

    QStringList Legendas() const;
    // The captions a listing of the documents shows (the selection's grid).
    QStringList LegendasListagem() const;
    QStringList Letras() const;
    // The caption of `letra`; empty for a letter not listed.
    QString Legenda(const QString &letra) const;
    // The statuses the filters offer, as (caption, letter).
    QList<std::pair<QString, QString>> Filtro() const;
    // A statement's expression giving the caption of the letter in `coluna`
    // ('' for a letter not listed).
    QString CasoSql(const QString &coluna) const;

private:
    std::vector<Situacao> m_situacoes;
    QString m_filtro;
};

// Quotes: "Aguardando" A, "Aprovado" P, "Reprovado" R, "Cancelado" X.
const SituacoesDocumento &SituacoesOrcamento();
// Orders (and their products and service orders billed into a sale):
// "Aguardando" A, "Faturado Parcial" P, "Faturado Total" T, "Cancelado" X;
// offered by caption.
const SituacoesDocumento &SituacoesPedido();
// Sales notes: "Aguardando" A, "Cancelada" X, "Emitida" E, "Inutilizada" I,
// "Consignada" C ("Consignado" in the selection's listing); the filters
// offer the first three.
const SituacoesDocumento &SituacoesVenda();
// Returns: "Aguardando" A, "Cancelada" X, "Emitida" E.
const SituacoesDocumento &SituacoesDevolucao();
// Purchase quotations: "Aguardando" A, "Cancelada" X, "Aprovada" V.
const SituacoesDocumento &SituacoesCotacao();
// Purchase orders: "Aguardando" A, "Entregue Parcial" P, "Entregue Total" T,
// "Cancelada" X.
const SituacoesDocumento &SituacoesOrdemCompra();
// An order's separation: "Aguardando" A, "Cancelada" X, "Encerrada" E.
const SituacoesDocumento &SituacoesSeparacao();
// Transport manifests take a sales note's statuses.
const SituacoesDocumento &SituacoesManifesto();
