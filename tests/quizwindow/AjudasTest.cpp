// The three lifelines as the player uses them on the quiz window.

#include "JogoDeTeste.h"

#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

using namespace teste;

namespace {

// Per-level value handed to PalpiteDeReferencia when the test rebuilds each of the three advisers'
// guesses; it is indexed by NivelAtual.
const int AcertoDosPastores[4] = {0, 8, 5, 3};
// The same kind of per-level value, used for each of the polled group's twelve votes.
const int AcertoDosIrmaos[4] = {0, 7, 4, 2};

} // namespace

class Ajudas : public JogoDeTeste {};

// Each case sets RandSeed to EstadoQueSorteia(4, cartas) so that the draw yields the wanted number
// of cards. The test then checks which answers stay enabled. For example, 2 cards with right
// answer 1 take away answers 2 and 3, the first two wrong ones, and leave answer 4.
TEST_F(Ajudas, CardsTakeAwayTheFirstWrongAnswersAndNeverTheRightOne)
{
    struct Caso {
        int cartas;
        int correta;
        // ficam[k - 1] says whether answer k must still be enabled once the cards are drawn.
        std::array<bool, 4> ficam;
    };
    const QVector<Caso> casos = {
        {0, 2, {true, true, true, true}},   {1, 3, {false, true, true, true}},
        {1, 1, {true, false, true, true}},  {2, 1, {true, false, false, true}},
        {2, 3, {false, false, true, true}}, {3, 4, {false, false, false, true}},
        {3, 1, {true, false, false, false}}, {3, 2, {false, true, false, false}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.cartas << " cards, right answer " << c.correta);
        // A fresh game for each case, since the cards lifeline serves only once per game.
        Reiniciar();
        EscreverBanco(QVector<TPergunta>{Pergunta(1, 1, c.correta)});
        Jogar([&] {
            // Five ticks run before the click. The bar is then expected at 10, and at 12 one tick
            // later, so drawing cards neither stops nor resets the timer.
            Tick(5);
            // The sound count is taken here so the test can show that drawing cards plays nothing.
            const qsizetype sons = h.sounds.size();
            RandSeed = EstadoQueSorteia(4, c.cartas);
            Harness::Click(janela->Button8);
            EXPECT_FALSE(janela->Button8->Enabled());
            EXPECT_TRUE(janela->Memo1->Visible());
            EXPECT_EQ(janela->Memo1->Lines().Text(),
                      c.cartas == 0 ? QStringLiteral("Ana Oh, Que Pena! Você Tirou um \"X\"\r\nNenhuma Resposta será eliminada!")
                                    : QStringLiteral("Ana Você tirou um %1 Folhas. Vamos eliminar %1 Resposta(s)!")
                                          .arg(c.cartas));
            for (int k = 1; k <= 4; ++k)
                EXPECT_EQ(Resposta(k)->Enabled(), c.ficam[k - 1]) << "answer " << k;
            EXPECT_EQ(h.sounds.size(), sons);
            EXPECT_EQ(janela->ProgressBar1->Position(), 10);
            Tick();
            EXPECT_EQ(janela->ProgressBar1->Position(), 12);
            // A removed answer can no longer be given.
            for (int k = 1; k <= 4; ++k) {
                if (c.ficam[k - 1])
                    continue;
                // Clicking a removed answer must neither open a dialog nor show Image6.
                const qsizetype dialogos = h.dialogs.size();
                Harness::Click(Resposta(k));
                EXPECT_EQ(h.dialogs.size(), dialogos);
                EXPECT_FALSE(janela->Image6->Visible());
            }
        });
        // After the game, the window is expected to still be open and nothing is expected to have
        // paused it.
        EXPECT_TRUE(abertaAposJogadas);
        EXPECT_TRUE(h.pauses.isEmpty());
    }
}

// The reply puts a lone "\r" before the three answers. The test replays a reference generator from
// the same state: the three guesses come out in the order a, b, c. RandSeed must then equal
// g.estado, so the window draws exactly as many numbers as those three guesses.
TEST_F(Ajudas, AdvisersNameTheirAnswersAfterALoneCarriageReturn)
{
    for (int posicao : {1, 6, 11}) {
        for (quint32 semente : {1u, 77u, 4242u}) {
            SCOPED_TRACE(testing::Message() << "position " << posicao << ", state " << semente);
            Reiniciar();
            Jogar([&] {
                AvancarAte(posicao);
                RandSeed = semente;
                GeradorDeReferencia g{semente};
                const int t = AcertoDosPastores[NivelAtual];
                const int a = PalpiteDeReferencia(g, t, Certa());
                const int b = PalpiteDeReferencia(g, t, Certa());
                const int c = PalpiteDeReferencia(g, t, Certa());
                Harness::Click(janela->Button3);
                EXPECT_EQ(janela->Memo1->Lines().Text(),
                          QStringLiteral("Ana, os 3 Pastores acham que é: \r%1, %2, %3").arg(a).arg(b).arg(c));
                EXPECT_EQ(RandSeed, g.estado);
                EXPECT_FALSE(janela->Button3->Enabled());
                // Using one lifeline leaves the other two available.
                EXPECT_TRUE(janela->Button2->Enabled());
                EXPECT_TRUE(janela->Button8->Enabled());
                EXPECT_EQ(Posicao, posicao);
            });
        }
    }
}

// The tally comes from twelve reference draws. An answer with no votes gets no line, one vote gets
// the singular sentence, and more votes get the plural one. Every line ends in "\r\n". For
// example, votes {0, 9, 2, 1, 0} give lines for answers 1 and 2 in the plural and for answer 3 in
// the singular.
TEST_F(Ajudas, PolledGroupCountsTwelveVotesUnderThePlayersName)
{
    for (int posicao : {1, 6, 11}) {
        for (quint32 semente : {3u, 999u, 123456u}) {
            SCOPED_TRACE(testing::Message() << "position " << posicao << ", state " << semente);
            Reiniciar();
            Jogar([&] {
                AvancarAte(posicao);
                RandSeed = semente;
                GeradorDeReferencia g{semente};
                int votos[5] = {};
                for (int j = 0; j < 12; ++j)
                    ++votos[PalpiteDeReferencia(g, AcertoDosIrmaos[NivelAtual], Certa())];
                QString esperado = QStringLiteral("Ana");
                for (int k = 1; k <= 4; ++k) {
                    if (votos[k] == 1)
                        esperado += QStringLiteral(" 1 Irmão levantou a Placa Número %1.\r\n").arg(k);
                    else if (votos[k] > 1)
                        esperado += QStringLiteral(" %1 dos irmãos levataram a Placa Número %2.\r\n").arg(votos[k]).arg(k);
                }
                Harness::Click(janela->Button2);
                EXPECT_EQ(janela->Memo1->Lines().Text(), esperado);
                EXPECT_FALSE(janela->Button2->Enabled());
            });
        }
    }
}

// After all three lifelines are clicked in turn, the memo holds only the last one's text, the
// polled group's, and none of the advisers'.
TEST_F(Ajudas, EachLifelineServesOnceAndOnlyTheLastTextShows)
{
    Jogar([&] {
        Harness::Click(janela->Button8);
        Harness::Click(janela->Button3);
        Harness::Click(janela->Button2);
        EXPECT_TRUE(janela->Memo1->Lines().Text().contains("Placa Número"));
        EXPECT_FALSE(janela->Memo1->Lines().Text().contains("Pastores"));
        // Used lifelines stay used on the next questions.
        AvancarAte(2);
        // On the next question the memo is hidden. Clicking the disabled buttons neither shows it
        // nor changes its text.
        EXPECT_FALSE(janela->Memo1->Visible());
        const QString antes = janela->Memo1->Lines().Text();
        for (TButton* b : {janela->Button2, janela->Button3, janela->Button8}) {
            EXPECT_FALSE(b->Enabled());
            Harness::Click(b);
        }
        EXPECT_FALSE(janela->Memo1->Visible());
        EXPECT_EQ(janela->Memo1->Lines().Text(), antes);
    });
}

// Once Button2 or Button9 has been used and disabled, Space and Return must press none of the
// still-enabled buttons. They must also play no sound and leave the memo's text as it was.
TEST_F(Ajudas, KeysAfterAUsedButtonPressNoOtherButton)
{
    EscreverBanco({5, 0, 0, 0});
    Jogar([&] {
        for (TButton* usado : {janela->Button2, janela->Button9}) {
            SCOPED_TRACE(usado->objectName().toStdString());
            Harness::Click(usado);
            EXPECT_FALSE(usado->Enabled());
            const qsizetype sons = h.sounds.size();
            const QString texto = janela->Memo1->Lines().Text();
            // The keys go wherever the keyboard is now, as a player's would.
            if (QWidget* foco = janela->focusWidget()) {
                QTest::keyClick(foco, Qt::Key_Space);
                QTest::keyClick(foco, Qt::Key_Return);
            }
            for (TButton* b : {janela->Button3, janela->Button8, janela->Button10, janela->Button11})
                EXPECT_TRUE(b->Enabled()) << b->objectName().toStdString();
            EXPECT_EQ(h.sounds.size(), sons);
            EXPECT_EQ(janela->Memo1->Lines().Text(), texto);
        }
    });
}

// The words a lifeline brings are read without scrolling, however long the player's name: the
// last line with words and every line after it show whole in the memo.
TEST_F(Ajudas, TheLifelinesLastLinesAreInViewWhateverTheNamesLength)
{
    const QString longo = QStringLiteral("Maximiliano Bartolomeu Nepomuceno Ferraz");
    const QString enorme = longo + QStringLiteral(" de Albuquerque e Vasconcelos Cavalcanti Bragança Sobrinho da Silva "
                                                  "Pereira Rodrigues");
    for (const QString& nome : {QStringLiteral("Ana"), longo, enorme}) {
        for (const char* ajuda : {"Button3", "Button2", "Button8"}) {
            SCOPED_TRACE(testing::Message() << ajuda << ", " << nome.toStdString());
            Reiniciar();
            // The name is set before the game starts, because every lifeline text opens with it
            // and so grows with its length.
            NomeJogador = nome;
            Jogar([&] {
                Harness::Click(janela->findChild<TButton*>(ajuda));
                const TMemo& memo = *janela->Memo1;
                // One cursor sits at the end of the document. The other is found by searching
                // backward for the last non-space character and is then moved to the start of its
                // line. Both rectangles must fall inside the viewport, so those lines show without
                // scrolling.
                QTextCursor fim(memo.document());
                fim.movePosition(QTextCursor::End);
                QTextCursor palavras = memo.document()->find(QRegularExpression(QStringLiteral("\\S")), fim,
                                                             QTextDocument::FindBackward);
                palavras.movePosition(QTextCursor::StartOfLine);
                for (const QTextCursor& c : {palavras, fim})
                    EXPECT_TRUE(memo.viewport()->rect().contains(memo.cursorRect(c))) << c.block().text().toStdString();
            });
        }
    }
}
