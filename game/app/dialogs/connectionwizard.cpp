#include "game/app/dialogs/connectionwizard.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "game/app/session/lobbyoptions.h"

namespace fortwar {

namespace {

// Entries that missed this many rounds of answers have gone away.
constexpr int RoundsKept = 3;

QString StateText(const net::FoundSession& session) {
  if (!session.sameVersion) return "Other version";
  return session.full ? "Full" : "Open";
}

}  // namespace

ConnectionWizard::ConnectionWizard(net::TcpSession& session, Options options, QWidget* parent)
    : QDialog(parent),
      session_(session),
      options_(options),
      finder_([this](const net::FoundSession& found) { Found(found); }) {
  setWindowTitle("Network game");
  BuildControls();
  connect(&searchTimer_, &QTimer::timeout, this, &ConnectionWizard::SearchRound);
  ModeChanged();
}

void ConnectionWizard::BuildControls() {
  auto* providerGroup = new QGroupBox("Service provider");
  providers_ = new QListWidget;
  providers_->setObjectName("ServiceProviders");
  providers_->addItem("TCP/IP");
  providers_->setCurrentRow(0);
  providers_->setFixedHeight(providers_->sizeHintForRow(0) + 2 * providers_->frameWidth() + 4);
  (new QVBoxLayout(providerGroup))->addWidget(providers_);

  auto* modeGroup = new QGroupBox("Game");
  create_ = new QRadioButton("Create a new game");
  create_->setObjectName("CreateGame");
  join_ = new QRadioButton("Join an existing game");
  join_->setObjectName("JoinGame");
  create_->setChecked(true);
  auto* modeLayout = new QVBoxLayout(modeGroup);
  modeLayout->addWidget(create_);
  modeLayout->addWidget(join_);

  playerName_ = new QLineEdit;
  playerName_->setObjectName("PlayerName");
  playerName_->setMaxLength(static_cast<int>(net::MaxNameBytes));
  port_ = new QSpinBox;
  port_->setObjectName("Port");
  port_->setRange(1, 65535);
  port_->setValue(net::DefaultPort);
  auto* common = new QFormLayout;
  common->addRow("Player name:", playerName_);
  common->addRow("Port:", port_);

  createGroup_ = new QGroupBox("New game");
  sessionName_ = new QLineEdit;
  sessionName_->setObjectName("SessionName");
  sessionName_->setMaxLength(static_cast<int>(net::MaxNameBytes));
  (new QFormLayout(createGroup_))->addRow("Session name:", sessionName_);

  joinGroup_ = new QGroupBox("Sessions found");
  address_ = new QLineEdit("127.0.0.1");
  address_->setObjectName("Address");
  auto* search = new QPushButton("Search");
  search->setObjectName("Search");
  search->setAutoDefault(false);
  auto* addressRow = new QHBoxLayout;
  addressRow->addWidget(new QLabel("Search at address:"));
  addressRow->addWidget(address_, 1);
  addressRow->addWidget(search);
  sessionList_ = new QTreeWidget;
  sessionList_->setObjectName("Sessions");
  sessionList_->setHeaderLabels({"Session", "Players"});
  sessionList_->setRootIsDecorated(false);
  sessionList_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  sessionList_->setMinimumHeight(120);
  auto* joinLayout = new QVBoxLayout(joinGroup_);
  joinLayout->addLayout(addressRow);
  joinLayout->addWidget(sessionList_);

  status_ = new QLabel;
  status_->setObjectName("Status");
  status_->setTextFormat(Qt::PlainText);
  status_->setWordWrap(true);

  buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(providerGroup);
  layout->addWidget(modeGroup);
  layout->addLayout(common);
  layout->addWidget(createGroup_);
  layout->addWidget(joinGroup_, 1);
  layout->addStretch();
  layout->addWidget(status_);
  layout->addWidget(buttons_);
  setMinimumWidth(420);
  playerName_->setFocus();

  connect(create_, &QRadioButton::toggled, this, &ConnectionWizard::ModeChanged);
  connect(playerName_, &QLineEdit::textChanged, this, &ConnectionWizard::UpdateControls);
  connect(sessionName_, &QLineEdit::textChanged, this, &ConnectionWizard::UpdateControls);
  connect(sessionList_, &QTreeWidget::itemSelectionChanged, this, &ConnectionWizard::UpdateControls);
  connect(sessionList_, &QTreeWidget::itemDoubleClicked, this, &ConnectionWizard::Proceed);
  connect(search, &QPushButton::clicked, this, &ConnectionWizard::RestartSearch);
  connect(address_, &QLineEdit::returnPressed, this, &ConnectionWizard::RestartSearch);
  connect(port_, &QSpinBox::valueChanged, this, [this] {
    if (join_->isChecked()) RestartSearch();
  });
  connect(buttons_, &QDialogButtonBox::accepted, this, &ConnectionWizard::Proceed);
  connect(buttons_, &QDialogButtonBox::rejected, this, &ConnectionWizard::reject);
}

void ConnectionWizard::ModeChanged() {
  const bool creating = create_->isChecked();
  createGroup_->setVisible(creating);
  joinGroup_->setVisible(!creating);
  buttons_->button(QDialogButtonBox::Ok)->setText(creating ? "Create" : "Join");
  status_->clear();
  if (creating)
    searchTimer_.stop();
  else
    RestartSearch();
  UpdateControls();
}

void ConnectionWizard::UpdateControls() {
  const bool named = !PlayerName().empty();
  const bool ready = create_->isChecked() ? !net::CleanName(sessionName_->text().toStdString()).empty()
                                          : Selected() != nullptr;
  buttons_->button(QDialogButtonBox::Ok)->setEnabled(named && ready && !joining_);
  for (QWidget* control : std::initializer_list<QWidget*>{providers_, create_, join_, playerName_, port_,
                                                           createGroup_, joinGroup_})
    control->setEnabled(!joining_);
}

void ConnectionWizard::RestartSearch() {
  sessionList_->clear();
  found_.clear();
  round_ = 0;
  SearchRound();
  searchTimer_.start(options_.searchIntervalMs);
}

void ConnectionWizard::SearchRound() {
  ++round_;
  for (auto it = found_.begin(); it != found_.end();) {
    if (round_ - it->round > RoundsKept) {
      delete it->item;
      it = found_.erase(it);
    } else {
      ++it;
    }
  }
  const auto port = static_cast<std::uint16_t>(port_->value());
  const std::optional<Endpoint> at = ParseEndpoint(address_->text().trimmed().toStdString(), port);
  finder_.Search(at ? QString::fromStdString(at->host) : QString(), at ? at->port : port, options_.broadcast);
  UpdateControls();
}

void ConnectionWizard::Found(const net::FoundSession& session) {
  Entry& entry = found_[session.Key()];
  if (!entry.item) {
    entry.item = new QTreeWidgetItem(sessionList_);
    entry.item->setData(0, Qt::UserRole, session.Key());
    entry.session = session;
  }
  // Keep the address first heard from: any one of them reaches the session.
  entry.session.full = session.full;
  entry.session.name = session.name;
  entry.round = round_;
  entry.item->setText(0, QString::fromStdString(session.name));
  entry.item->setText(1, StateText(session));
  UpdateControls();
}

const ConnectionWizard::Entry* ConnectionWizard::Selected() const {
  const QList<QTreeWidgetItem*> selected = sessionList_->selectedItems();
  if (selected.isEmpty()) return nullptr;
  const auto it = found_.constFind(selected.first()->data(0, Qt::UserRole).toString());
  return it == found_.constEnd() ? nullptr : &*it;
}

std::string ConnectionWizard::PlayerName() const { return net::CleanName(playerName_->text().toStdString()); }

void ConnectionWizard::Proceed() {
  if (!buttons_->button(QDialogButtonBox::Ok)->isEnabled()) return;
  if (create_->isChecked())
    CreateGame();
  else
    JoinGame();
}

void ConnectionWizard::CreateGame() {
  const bool created = session_.Host(sessionName_->text().toStdString(), PlayerName(),
                                     static_cast<quint16>(port_->value()));
  if (created)
    accept();
  else
    QDialog::reject();
}

void ConnectionWizard::JoinGame() {
  const Entry* entry = Selected();
  if (!entry) return;
  const net::FoundSession target = entry->session;
  const QString name = QString::fromStdString(target.name);
  joining_ = true;
  searchTimer_.stop();
  status_->setText("Joining " + name + "...");
  UpdateControls();
  session_.Join(target.address.toString(), target.port, PlayerName(),
                [this, name](net::JoinResult result) { JoinFinished(result, name); });
}

void ConnectionWizard::JoinFinished(net::JoinResult result, const QString& sessionName) {
  joining_ = false;
  if (result == net::JoinResult::Joined) return accept();
  const QString refusal = RefusalText(result, sessionName);
  if (refusal.isEmpty()) return QDialog::reject();
  status_->setText(refusal);
  searchTimer_.start(options_.searchIntervalMs);
  UpdateControls();
}

QString ConnectionWizard::RefusalText(net::JoinResult result, const QString& sessionName) {
  switch (result) {
    case net::JoinResult::SessionFull:
      return "The session \"" + sessionName + "\" is full: it already has two players.";
    case net::JoinResult::WrongApplication:
      return "The session \"" + sessionName + "\" belongs to another program.";
    case net::JoinResult::WrongVersion:
      return "The session \"" + sessionName + "\" runs another version of the game.";
    case net::JoinResult::Joined:
    case net::JoinResult::NoAnswer: break;
  }
  return {};
}

void ConnectionWizard::reject() {
  session_.CancelJoin();
  joining_ = false;
  QDialog::reject();
}

}  // namespace fortwar
