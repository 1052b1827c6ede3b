/*
 * Implements the picture browser, with a folder list, a list of the pictures in that folder, a
 * drive list and a preview. setFolder is the hub: it stores m_folder as a canonical path, picks
 * the drive entry that contains it, hides the preview and refills both lists, so fillDrives has to
 * run before it. Choosing a file reads it into m_picture and shows a scaled copy in the preview.
 * addPicture puts m_picture on the clipboard, emits pictureChosen and accepts. Messages about
 * unreadable files go through appPrompts().
 */
#include "clipartdialog.h"

#include "programpaths.h"
#include "qtprompts.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStorageInfo>
#include <QStyle>

namespace {

// Folder items keep their full path under this role, because their text is indented and may hold
// only the folder's last name.
constexpr int pathRole = Qt::UserRole;

// The preview frame: 2895 x 2715 twips, 15 twips to the pixel.
constexpr int previewWidth = 193;
constexpr int previewHeight = 181;

// The root shows its full native path, such as "/"; any other folder shows only its last name,
// since the indentation already shows where it lies.
QString folderLabel(const QDir &dir)
{
    return dir.isRoot() ? QDir::toNativeSeparators(dir.absolutePath()) : dir.dirName();
}

// Real disks and sticks, not the kernel's pseudo file systems.
bool isDrive(const QStorageInfo &volume)
{
    // Volumes that are not valid or not ready are left out, since they cannot be browsed.
    if (!volume.isValid() || !volume.isReady())
        return false;
    if (volume.isRoot())
        return true;
    // Apart from the root, only volumes backed by a /dev device are listed, and none mounted under
    // /boot. For example, a stick at /media/stick from /dev/sdb1 is kept, but a tmpfs is not.
    return volume.device().startsWith("/dev/") && !volume.rootPath().startsWith(QLatin1String("/boot"));
}

} // namespace

ClipArtDialog::ClipArtDialog(QWidget *parent)
    : QDialog(parent), m_folders(new QListWidget(this)), m_files(new QListWidget(this)),
      m_drives(new QComboBox(this)), m_preview(new QLabel(this)),
      m_add(new QPushButton(QStringLiteral("Add This Picture"), this))
{
    setObjectName(QStringLiteral("AddPic"));
    setWindowTitle(QStringLiteral("Add A Picture"));
    // The title bar keeps only its close box, with no minimise or maximise buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    // When imageFile gives no path, the dialog keeps the usual window background.
    const QString background = ProgramPaths::imageFile(QStringLiteral("qvadback.jpg"));
    if (!background.isEmpty()) {
        QPalette palette = this->palette();
        palette.setBrush(QPalette::Window, QBrush(QPixmap(background)));
        setPalette(palette);
        setAutoFillBackground(true);
    }

    auto *label1 = new QLabel(QStringLiteral("File Location:"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    auto *label2 = new QLabel(QStringLiteral("Pictures Available:"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    auto *label3 = new QLabel(QStringLiteral("Change Drive:"), this);
    label3->setObjectName(QStringLiteral("Label3"));
    m_folders->setObjectName(QStringLiteral("Dir1"));
    m_files->setObjectName(QStringLiteral("File1"));
    m_drives->setObjectName(QStringLiteral("Drive1"));
    m_preview->setObjectName(QStringLiteral("Image1"));
    m_add->setObjectName(QStringLiteral("Command1"));
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Command2"));

    // A screen reader names each list by the caption above it (a list view takes no name from
    // a buddy label, so the lists are given theirs).
    m_folders->setAccessibleName(QStringLiteral("File Location"));
    m_files->setAccessibleName(QStringLiteral("Pictures Available"));
    label3->setBuddy(m_drives);
    m_preview->setAccessibleDescription(QStringLiteral("The picture chosen in Pictures Available"));

    m_preview->setFixedSize(previewWidth, previewHeight);
    // Hidden, the frame keeps its place so the dialog does not jump when a picture appears.
    QSizePolicy keepPlace = m_preview->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    m_preview->setSizePolicy(keepPlace);
    m_preview->setFrameShape(QFrame::Box);
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setStyleSheet(QStringLiteral("background: white"));
    m_folders->setFixedWidth(230);
    m_files->setFixedWidth(230);
    // Nothing can be added until a file has been read successfully; chooseFile turns this on and
    // off.
    m_add->setEnabled(false);
    // Enter presses "Add This Picture".
    m_add->setDefault(true);

    auto *grid = new QGridLayout(this);
    grid->addWidget(label1, 0, 0);
    grid->addWidget(m_folders, 1, 0);
    grid->addWidget(label3, 2, 0);
    grid->addWidget(m_drives, 3, 0);
    grid->addWidget(label2, 0, 1);
    grid->addWidget(m_files, 1, 1, 3, 1);
    grid->addWidget(m_preview, 1, 2, Qt::AlignTop);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 2, 2, 2, 1, Qt::AlignBottom);
    grid->setRowMinimumHeight(1, 260);
    // The dialog takes its size hint and cannot be resized by the user.
    grid->setSizeConstraint(QLayout::SetFixedSize);

    // A single click opens a folder, and so does activation below (a double click or Enter).
    connect(m_folders, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { setFolder(item->data(pathRole).toString()); });
    connect(m_folders, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { setFolder(item->data(pathRole).toString()); });
    // An empty name comes when there is no current item and is ignored.
    connect(m_files, &QListWidget::currentTextChanged, this, [this](const QString &name) {
        if (!name.isEmpty())
            chooseFile(name);
    });
    // activated fires only on a choice the user makes, not on the setCurrentIndex call in
    // setFolder, so picking the drive there does not loop back into setFolder.
    connect(m_drives, &QComboBox::activated, this,
            [this](int index) { setDrive(m_drives->itemData(index).toString()); });
    connect(m_add, &QPushButton::clicked, this, &ClipArtDialog::addPicture);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Drives come first because setFolder matches the folder against their entries. The dialog
    // starts in the process's current folder.
    fillDrives();
    hidePreview();
    setFolder(QDir::currentPath());

    adjustSize();
    // Centred on the parent's screen, or on the primary screen when there is no parent; with no
    // screen at all, the dialog stays where it is.
    if (const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}

ClipArtDialog::~ClipArtDialog() = default;

QStringList ClipArtDialog::pictureFilters()
{
    // .wmf is listed so that such files appear; chooseFile then explains that it cannot show them.
    return {QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.bmp"),
            QStringLiteral("*.wmf"), QStringLiteral("*.gif"),  QStringLiteral("*.png")};
}

void ClipArtDialog::fillDrives()
{
    m_drives->clear();
    // The home folder is always the first entry, ahead of every volume.
    m_drives->addItem(style()->standardIcon(QStyle::SP_DirHomeIcon), QStringLiteral("Home folder"),
                      QDir::homePath());
    QStringList roots;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        // A volume mounted twice is listed once, because a repeated root path is skipped.
        if (!isDrive(volume) || roots.contains(volume.rootPath()))
            continue;
        roots << volume.rootPath();
        // For example, a volume named STICK mounted at /media/stick shows as "STICK
        // (/media/stick)".
        const QString name = volume.isRoot()
                                 ? QStringLiteral("/ (this computer)")
                                 : QStringLiteral("%1 (%2)").arg(volume.displayName(), volume.rootPath());
        m_drives->addItem(style()->standardIcon(QStyle::SP_DriveHDIcon), name, volume.rootPath());
    }
}

void ClipArtDialog::setDrive(const QString &rootPath)
{
    setFolder(rootPath);
}

void ClipArtDialog::setFolder(const QString &path)
{
    const QFileInfo info(path);
    // A path that is not a readable folder is ignored, and the dialog stays as it was.
    if (!info.isDir() || !info.isReadable())
        return;
    // canonicalPath resolves links and "..", so the prefix test below compares like with like;
    // /home/user/../user/pics becomes /home/user/pics.
    m_folder = QDir(info.absoluteFilePath()).canonicalPath();
    // The drive list shows the drive (or home folder) the folder lies on: the entry whose
    // folder is the longest one containing it.
    int drive = -1;
    // For /media/stick/art, with entries for /home/user, / and /media/stick, both / and
    // /media/stick contain it and the longer wins, so the stick is chosen.
    int longest = -1;
    for (int i = 0; i < m_drives->count(); ++i) {
        const QString root = QDir(m_drives->itemData(i).toString()).canonicalPath();
        // Root needs its own test because root + "/" is "//", which no canonical path starts with.
        const bool contains =
            m_folder == root || root == QDir::rootPath() || m_folder.startsWith(root + QLatin1Char('/'));
        if (contains && root.size() > longest) {
            drive = i;
            longest = root.size();
        }
    }
    // Index -1 leaves the list with no entry chosen, when no entry contains the folder.
    m_drives->setCurrentIndex(drive);
    hidePreview();
    fillFolders();
    fillFiles();
}

void ClipArtDialog::fillFolders()
{
    // Like a classic folder list: the path down to the current folder, then its subfolders
    // one step further in.
    m_folders->clear();
    // Walks up to the root, prepending each step, so the list reads from the root first down to
    // the current folder last.
    QStringList ancestors;
    for (QDir dir(m_folder);;) {
        ancestors.prepend(dir.absolutePath());
        // If cdUp fails, the list starts at the highest folder that was reached.
        if (dir.isRoot() || !dir.cdUp())
            break;
    }
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    // Each level is indented two more spaces. The children use the depth after the last ancestor,
    // so they sit one step further in than the current folder.
    int depth = 0;
    for (const QString &ancestor : ancestors) {
        auto *item = new QListWidgetItem(
            open, QString(depth * 2, QLatin1Char(' ')) + folderLabel(QDir(ancestor)), m_folders);
        item->setData(pathRole, ancestor);
        ++depth;
    }
    // The current folder is the last ancestor row.
    m_folders->setCurrentRow(m_folders->count() - 1);
    const QDir current(m_folder);
    const QStringList children =
        current.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString &child : children) {
        auto *item = new QListWidgetItem(closed, QString(depth * 2, QLatin1Char(' ')) + child, m_folders);
        item->setData(pathRole, current.filePath(child));
    }
}

void ClipArtDialog::fillFiles()
{
    // currentTextChanged is blocked while the list is emptied and refilled, so no file is read and
    // no message appears.
    const QSignalBlocker blocker(m_files);
    m_files->clear();
    QDir dir(m_folder);
    dir.setNameFilters(pictureFilters());
    dir.setFilter(QDir::Files | QDir::Readable);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    m_files->addItems(dir.entryList());
    // No file starts chosen, so the user must pick one before Add is enabled.
    m_files->setCurrentRow(-1);
}

QStringList ClipArtDialog::pictureFiles() const
{
    QStringList names;
    for (int i = 0; i < m_files->count(); ++i)
        names << m_files->item(i)->text();
    return names;
}

bool ClipArtDialog::previewShown() const
{
    // isVisibleTo(this) checks the label's own hidden flag relative to the dialog, so the answer
    // holds even before the dialog is shown.
    return m_preview->isVisibleTo(this) && !m_preview->pixmap().isNull();
}

void ClipArtDialog::hidePreview()
{
    // Clearing drops the pixmap too, so previewShown stays false until a new picture is loaded.
    m_preview->clear();
    m_preview->setVisible(false);
}

bool ClipArtDialog::chooseFile(const QString &fileName)
{
    const QString path = QDir(m_folder).filePath(fileName);
    QImageReader reader(path);
    // Applies the orientation stored in the file, such as a camera JPEG's rotation, so the picture
    // appears upright.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    // On failure the earlier picture is dropped too, so Add can never insert a picture other than
    // the one chosen.
    if (image.isNull()) {
        hidePreview();
        m_picture = QImage();
        m_add->setEnabled(false);
        const QString text =
            QFileInfo(fileName).suffix().compare(QLatin1String("wmf"), Qt::CaseInsensitive) == 0
                ? QStringLiteral(
                      "\"%1\" is a Windows Metafile, which this program cannot show. Please choose a "
                      "JPEG, PNG, BMP or GIF picture.")
                : QStringLiteral("\"%1\" could not be read as a picture.");
        appPrompts().message(text.arg(fileName));
        return false;
    }
    m_picture = image;
    // Scaled to the frame's device pixels, not its logical ones: on a high-density screen a
    // picture scaled to the logical size would be blown up again, and blurred, when drawn.
    const qreal ratio = m_preview->devicePixelRatioF();
    // For example, a frame whose contents are 191 x 179 on a screen with ratio 2 gets a picture of
    // at most 382 x 358 pixels, keeping its shape.
    QPixmap shown = QPixmap::fromImage(image.scaled(m_preview->contentsRect().size() * ratio,
                                                    Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // With its ratio set, the label draws the pixmap at its logical size, filling the frame
    // sharply.
    shown.setDevicePixelRatio(ratio);
    m_preview->setPixmap(shown);
    m_preview->setVisible(true);
    m_add->setEnabled(true);
    return true;
}

void ClipArtDialog::addPicture()
{
    // Nothing happens when no picture is loaded.
    if (m_picture.isNull())
        return;
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setImage(m_picture);
    // Emitted before accept, so receivers get the picture while the dialog is still open.
    Q_EMIT pictureChosen(m_picture);
    accept();
}
