// The main frame's window settings.
#include "app/main_frame.h"

#include <QIcon>
#include <QPixmap>

#include "platform/resources.h"

CMainFrame::CMainFrame() {
  setWindowFlag(Qt::WindowMaximizeButtonHint, false);
  QIcon icon;
  for (int size : {32, 48, 64, 128, 256}) {
    const auto bytes = platform::FindResource(platform::ResourceKind::Icon, size);
    QPixmap pixmap;
    if (!bytes.empty() && pixmap.loadFromData(bytes.data(), static_cast<uint>(bytes.size()), "PNG")) icon.addPixmap(pixmap);
  }
  if (!icon.isNull()) setWindowIcon(icon);
}
