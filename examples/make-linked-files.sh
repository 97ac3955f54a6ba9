#!/usr/bin/env bash
# Remakes the placed files of the example document: small images whose XMP carries a layout
# GUID, written by exiftool. Needs imagemagick and exiftool.
set -euo pipefail
cd "$(dirname "$0")/links"
convert -size 240x160 gradient:'#4a7ab8-#d8e4f2' logo.jpg
convert -size 160x100 gradient:'#b85a4a-#f2e0d8' -compress lzw photo.tif
convert -size 200x200 xc:'#e8d9b0' map.jpg
config=../exiftool-layout-guid.config
exiftool -config "$config" -q -overwrite_original \
  -XMP-KAV5_Layout_Tag:guid=d1f0c2a4-5b6e-4f70-8a91-b2c3d4e5f607 logo.jpg
exiftool -config "$config" -q -overwrite_original \
  -XMP-mtKAV5:MetatagGuid=7c1e9a30-22b4-4c8e-9f10-5d6e7f8a9b0c photo.tif
exiftool -q -overwrite_original -XMP-dc:Title="Map without a layout GUID" map.jpg
