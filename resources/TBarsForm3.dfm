object BarsForm3: TBarsForm3
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsSingle
  Caption = 'Bar Graph Display 3'
  ClientHeight = 360
  ClientWidth = 340
  Color = clNavy
  Position = poDesktopCenter
  Visible = False
end
