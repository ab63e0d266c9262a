#pragma once

#include <QToolButton>

class QMenu;

namespace Velstrom {

// The colour button of the duty, standard-day and rota pages: it shows the colour itself and
// drops down a palette of twenty colours with "&Other" for the full colour dialog. The colour
// is given and reported as the stored number, red in the low byte.
class ColorButton : public QToolButton
{
    Q_OBJECT

public:
    explicit ColorButton(QWidget* parent = nullptr);

    int value() const { return m_value; }
    // Shows the colour without reporting a change.
    void setValue(int value);

    // The palette's colours, as stored numbers, row by row.
    static const QList<int>& palette();
    QMenu* paletteMenu() const { return m_menu; }

signals:
    // The user chose a colour (also the one shown already).
    void colorChosen(int value);

protected:
    void changeEvent(QEvent* event) override;

private:
    void choose(int value);
    void chooseOther();
    void repaintSwatch();

    QMenu* m_menu;
    int m_value = 0;
};

} // namespace Velstrom
