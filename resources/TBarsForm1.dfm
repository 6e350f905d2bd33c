object BarsForm1: TBarsForm1
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsSingle
  Caption = 'Bar Graph Display 1'
  ClientHeight = 360
  ClientWidth = 180
  Color = clNavy
  Position = poDesktopCenter
  Visible = False
end
