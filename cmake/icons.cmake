# Every size of the program's icon, made at build time from docs/icon.svg by scripts/make-icons.sh
# into ${GRAFEXP_ICON_DIR}: the target grafexp_icons builds them.
set(GRAFEXP_ICON_SVG ${PROJECT_SOURCE_DIR}/docs/icon.svg)
set(GRAFEXP_ICON_DIR ${PROJECT_BINARY_DIR}/icons)
set(GRAFEXP_ICON_PNG_SIZES 16 22 24 32 48 64 128 256)
set(GRAFEXP_ICON_ICO ${GRAFEXP_ICON_DIR}/grafexp.ico)
set(GRAFEXP_WINDOW_ICON_RGBA ${GRAFEXP_ICON_DIR}/window-icon.rgba)
set(icon_outputs ${GRAFEXP_ICON_ICO} ${GRAFEXP_WINDOW_ICON_RGBA})
foreach(size IN LISTS GRAFEXP_ICON_PNG_SIZES)
  list(APPEND icon_outputs ${GRAFEXP_ICON_DIR}/hicolor/${size}x${size}/apps/grafexp.png)
endforeach()
add_custom_command(OUTPUT ${icon_outputs}
  COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/make-icons.sh ${GRAFEXP_ICON_SVG} ${GRAFEXP_ICON_DIR}
  DEPENDS ${GRAFEXP_ICON_SVG} ${PROJECT_SOURCE_DIR}/scripts/make-icons.sh
  COMMENT "Making the icon's sizes")
add_custom_target(grafexp_icons ALL DEPENDS ${icon_outputs})
