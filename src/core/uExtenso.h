#pragma once

#include <QObject>
#include <QString>

// An amount of money in Portuguese words, for receipts and promissory
// texts: assigning `Numero` ("1234,56", decimal comma, no thousands
// separators) fills `Extenso` ("um mil duzentos e trinta e quatro Reais e
// cinqüenta e seis centavos"). Each word is followed by a blank, so a text
// ending with the currency word ends with a blank ("dois Reais ").
//
// `Numero` is kept with exactly two decimals: missing ones are added with
// zeros, further ones cut without rounding ("5,678" becomes "5,67"). Zero
// gives an empty `Extenso`. A text that is not digits with an optional
// decimal comma raises EConvertError and changes nothing.
//
// Integer parts of up to six digits follow the wording of the receipts
// ("um mil", "um mil cem", "dois mil e cinqüenta"); larger ones go on in
// groups of three digits with "milhão"/"milhões", "bilhão"/"bilhões",
// "trilhão"/"trilhões" and "quatrilhão"/"quatrilhões", and a whole number
// of millions takes "de " before the currency ("um milhão de Reais ").
// An integer part beyond eighteen digits is written in digits.
class TExtenso : public QObject {
    Q_OBJECT

public:
    explicit TExtenso(QObject *owner = nullptr);

    QString Numero() const { return m_numero; }
    void setNumero(const QString &numero);
    QString Extenso() const { return m_extenso; }

    // The currency words ("Real", "Reais", "centavo", "centavos"); changing
    // one writes `Extenso` again from the current `Numero`.
    QString Moeda() const { return m_moeda; }
    void setMoeda(const QString &moeda);
    QString PluralMoeda() const { return m_pluralMoeda; }
    void setPluralMoeda(const QString &pluralMoeda);
    QString Fracao() const { return m_fracao; }
    void setFracao(const QString &fracao);
    QString PluralFracao() const { return m_pluralFracao; }
    void setPluralFracao(const QString &pluralFracao);

private:
    void writeWords();

    QString m_numero = QStringLiteral("0,00");
    QString m_extenso;
    QString m_moeda = QStringLiteral("Real");
    QString m_pluralMoeda = QStringLiteral("Reais");
    QString m_fracao = QStringLiteral("centavo");
    QString m_pluralFracao = QStringLiteral("centavos");
};
