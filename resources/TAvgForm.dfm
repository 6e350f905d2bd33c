object AvgForm: TAvgForm
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsSingle
  Caption = 'Averager'
  ClientHeight = 73
  ClientWidth = 217
  Color = clSilver
  Position = poDesktopCenter
  Visible = False
end
