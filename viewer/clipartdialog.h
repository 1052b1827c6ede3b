#pragma once

#include <QDialog>
#include <QImage>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

// "Add A Picture": browse the disk for a picture, preview it and hand it to the worksheet.
// Opened without blocking the viewer; keeps nothing between openings.
class ClipArtDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ClipArtDialog(QWidget *parent = nullptr);
    ~ClipArtDialog() override;

    // The patterns File1 lists (case does not matter).
    static QStringList pictureFilters();

    QString folder() const { return m_folder; }
    // Dir1 moves to path and File1 lists its pictures; the preview is hidden.
    void setFolder(const QString &path);
    // Drive1: the folder list moves to the root of that drive; the preview is hidden.
    void setDrive(const QString &rootPath);

    // The names File1 shows.
    QStringList pictureFiles() const;
    // A click on a file of File1. A file that is not a readable picture shows a message,
    // no preview, and leaves nothing to add. Returns whether a picture was loaded.
    bool chooseFile(const QString &fileName);

    // The picture "Add This Picture" would insert (the one loaded last).
    QImage picture() const { return m_picture; }
    bool previewShown() const;

public Q_SLOTS:
    // "Add This Picture": the picture goes onto the clipboard and to pictureChosen, and the
    // dialog closes.
    void addPicture();

Q_SIGNALS:
    void pictureChosen(const QImage &picture);

private:
    void fillDrives();
    void fillFolders();
    void fillFiles();
    void hidePreview();

    QString m_folder;
    QImage m_picture;
    QListWidget *m_folders;
    QListWidget *m_files;
    QComboBox *m_drives;
    QLabel *m_preview;
    QPushButton *m_add;
};
