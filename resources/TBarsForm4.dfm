object BarsForm4: TBarsForm4
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsSingle
  Caption = 'Bar Graph Display 4'
  ClientHeight = 360
  ClientWidth = 340
  Color = clNavy
  Position = poDesktopCenter
  Visible = False
end
