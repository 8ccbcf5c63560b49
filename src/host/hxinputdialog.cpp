/*
 * Builds a one-line prompt with OK and Cancel inside the client frame that the base class styles.
 * The label and the line edit hold the whole state; setters and getters pass straight through to
 * them. A caller sets the limit and texts, runs exec() and then reads the result and the text.
 */
#include "hxinputdialog.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
constexpr int DefaultMaxInputLength = 255;
}

HxInputDialog::HxInputDialog(QWidget *parent)
    : HxDialogBase(parent)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    auto *client = new QFrame(this);
    client->setObjectName(QStringLiteral("hxDialogExClient"));
    outer->addWidget(client);

    auto *layout = new QVBoxLayout(client);
    m_label = new QLabel(client);
    m_label->setObjectName(QStringLiteral("labelText"));
    m_label->setTextFormat(Qt::PlainText);
    layout->addWidget(m_label);

    m_edit = new QLineEdit(client);
    m_edit->setObjectName(QStringLiteral("editText"));
    m_edit->setMaxLength(DefaultMaxInputLength);
    // With a buddy set, an ampersand in the prompt marks a shortcut key that focuses the edit; a
    // literal one must be doubled.
    m_label->setBuddy(m_edit);
    layout->addWidget(m_edit);

    auto *buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, client);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttonBox);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

    m_edit->setFocus();
    setMinimumWidth(320);
    // Comes last because it finds the client frame by its object name.
    postCreateDerivedDialog(true, false, nullptr);
}

HxInputDialog::~HxInputDialog() = default;

void HxInputDialog::setLabelText(const QString &text)
{
    m_label->setText(text);
}

QString HxInputDialog::labelText() const
{
    return m_label->text();
}

void HxInputDialog::setTextValue(const QString &text)
{
    m_edit->setText(text);
    // Typing replaces the proposal, as in the host's other prompts.
    m_edit->selectAll();
}

QString HxInputDialog::textValue() const
{
    // Cancelling does not clear the text, so check result() first.
    return m_edit->text();
}

void HxInputDialog::setMaxInputLength(int length)
{
    // Call this before setTextValue(): cutting a longer text also drops its selection.
    m_edit->setMaxLength(qMax(0, length));
}

int HxInputDialog::maxInputLength() const
{
    return m_edit->maxLength();
}
